// Loops that carry most of the work are compiled three times on x86-64: for the baseline
// instruction set every such processor runs, for AVX2 and for AVX-512, the widest one the
// processor has being chosen once at start-up. All compute every value with the same operations
// in the same order (no fused multiply-add is formed: the engine is built with
// -ffp-contract=off), so the results are the same to the bit; the wider registers only take more
// cells per instruction. Elsewhere, and under the sanitizers, a loop is compiled once (the
// clones' resolver runs while the program is being loaded, where ThreadSanitizer's
// instrumentation crashes it).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer) || \
    __has_feature(thread_sanitizer)
#define LOTWISE_NO_VECTOR_CLONES
#endif
#endif
#ifndef LOTWISE_NO_VECTOR_CLONES
#define LOTWISE_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif

#ifndef LOTWISE_VECTOR_CLONES
#define LOTWISE_VECTOR_CLONES
#endif
