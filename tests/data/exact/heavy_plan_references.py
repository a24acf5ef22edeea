#!/usr/bin/env python3
"""Exact reference records of many-lots step plans and progressive plans, heavy ones included.

Every lot quality is taken as the exact value of the double the program computes with. The
probabilities are carried as integers in units of 2^-360 (fixed point): each binomial law is
started at its mode from a 420-bit mpmath value and extended both ways by its exact ratios,
convolutions are exact integer products (several counts packed into one integer, Kronecker's
substitution), and only a division rounds, by less than one unit. Counts whose probability lies
below 2^-360 (about 4e-109) are left out; nothing else is cut. The records thus carry the
exact values to far better than the 1e-12 relative (1e-24 absolute below 1e-12) that the
engine is held to. Run:

    python3 tests/data/exact/heavy_plan_references.py > tests/data/exact/heavy_plan_references.txt

Lines: "step <N> <S> <n ac re> x S times <x> <the record's values>" and
"progressive <hA> <hR> <s> <N> <NMAX> <RMAX> <x> <the record's values>", the values in the
record order of the engine (x first), to 17 significant digits.
"""
import sys
from fractions import Fraction as F
from math import comb, floor

import mpmath as mp

from exact_references import line_bound

BITS = 360
ONE = 1 << BITS
SLOT = 96  # bytes per packed cell: two 361-bit factors and 2^14 terms fit in 768 bits


def dyadic(x):
    """x = a / 2^e exactly."""
    f = F(x)
    return f.numerator, f.denominator


def binomial_law(n, x):
    """b(k; n, x) in units of 2^-BITS for the counts where it is at least one unit: (first,
    cells)."""
    a, d = dyadic(x)
    b = d - a
    if a == 0:
        return 0, [ONE]
    if b == 0:
        return n, [ONE]
    mode = (n + 1) * a // d
    mode = min(mode, n)
    mp.mp.prec = BITS + 64
    p = mp.mpf(a) / d
    top = mp.binomial(n, mode) * p**mode * (1 - p) ** (n - mode)
    start = int(mp.floor(mp.ldexp(top, BITS)))
    down = []
    v = start
    k = mode
    while k > 0:
        v = v * k * b // ((n - k + 1) * a)
        if v == 0:
            break
        k -= 1
        down.append(v)
    up = []
    v = start
    k = mode
    while k < n:
        v = v * (n - k) * a // ((k + 1) * b)
        if v == 0:
            break
        k += 1
        up.append(v)
    down.reverse()
    return mode - len(down), down + [start] + up


def convolve(w, p):
    """The exact products sum_j w[j] p[i - j], still in units of 2^-2 BITS."""
    pw = int.from_bytes(b''.join(v.to_bytes(SLOT, 'little') for v in w), 'little')
    pp = int.from_bytes(b''.join(v.to_bytes(SLOT, 'little') for v in p), 'little')
    cells = len(w) + len(p) - 1
    raw = (pw * pp).to_bytes((cells + 1) * SLOT, 'little')
    return [int.from_bytes(raw[i * SLOT:(i + 1) * SLOT], 'little') for i in range(cells)]


class Law:
    """A binomial law with its lower and upper sums, all in units of 2^-BITS."""

    def __init__(self, n, x):
        self.n = n
        self.first, self.cells = binomial_law(n, x)
        self.last = self.first + len(self.cells) - 1
        self.lower = []
        s = 0
        for v in self.cells:
            s += v
            self.lower.append(s)
        self.total = s
        self.upper = [0] * (len(self.cells) + 1)
        s = 0
        for i in range(len(self.cells) - 1, -1, -1):
            s += self.cells[i]
            self.upper[i] = s

    def at_most(self, k):
        if k < self.first:
            return 0
        if k > self.last:
            return self.total
        return self.lower[k - self.first]

    def at_least(self, k):
        if k <= self.first:
            return self.total
        if k > self.last:
            return 0
        return self.upper[k - self.first]


def step_plan(steps, N, x):
    """The record of a many-lots step plan, as Fractions (x first)."""
    xf = F(x)
    scale = F(1, ONE * ONE)
    band_lo, band = 0, [ONE]  # the counts reaching the step, in units of 2^-BITS
    pa = pr = m0 = m1 = m2 = m3 = m4 = k0 = k1 = k3 = aoq = F(0)
    per_step = []
    before = 0
    for s, (n, ac, re) in enumerate(steps):
        last = s + 1 == len(steps)
        law = Law(n, x)
        law1 = Law(n + 1, x)
        H = F(sum(band), ONE)
        A = Rj = Fc = Tc = 0
        for i, w in enumerate(band):
            c = band_lo + i
            a, bb = ac - c, re - c
            if a >= 0:
                A += w * law.at_most(a)
                if a < n:
                    Fc += w * (n - a) * law1.at_most(a)
            Rj += w * law.at_least(bb)
            if bb >= 1:
                Tc += w * bb * law1.at_least(bb + 1)
        A, Rj = A * scale, Rj * scale
        Fc = Fc * scale / (1 - xf) if xf != 1 else F(0)
        Tc = Tc * scale / xf if xf != 0 else F(0)
        if last:
            band_lo, band = 0, []
        else:
            products = convolve(band, law.cells)
            lo = band_lo + law.first
            keep_lo, keep_hi = max(lo, ac + 1), min(lo + len(products) - 1, re - 1)
            band = [v >> BITS for v in products[keep_lo - lo:keep_hi - lo + 1]]
            band_lo = keep_lo
            while band and band[-1] == 0:
                band.pop()
            while band and band[0] == 0:
                band.pop(0)
                band_lo += 1
        U = F(sum(band), ONE)
        cumulative = before + n
        pa += A
        pr += Rj
        aoq += max(N - cumulative, 0) * A * xf / N
        m0 += n * H
        m1 += n * U + Tc + Fc
        m2 += n * (H - Rj) + Tc
        k0 += cumulative * A
        k1 += before * A + Fc
        if s == 0:
            m3 += n
            m4 += n
            k3 += n * A
        else:
            m3 += n * U + Tc + Fc
            m4 += n * (H - Rj) + Tc
            k3 += before * A + Fc
        per_step += [A, U, Rj]
        before = cumulative
    return [xf, pa, m0, m1, m2, m3, m4, k0 + N * pr, k1 + N * pr, k3 + N * pr, aoq] + per_step


def progressive(hA, hR, slope, N, NMAX, RMAX, x):
    """The record of a progressive plan on many lots, as Fractions (x first)."""
    a, d = dyadic(x)
    b = d - a
    xf = F(x)
    lo, cells = 0, [ONE]  # the undecided counts lo.. after the last item, units of 2^-BITS
    pacc = prej = prmax = ptr = asn = bsum = 0
    decided_limit = F(99999, 100000)
    for n in range(1, NMAX + 1):
        L = line_bound(hA, slope, n, True)
        line_u = line_bound(hR, slope, n, False)
        U = max(min(line_u, RMAX), L + 1)
        nxt = [0] * (len(cells) + 1)
        for i, v in enumerate(cells):
            nxt[i] += v * b
            nxt[i + 1] += v * a
        nxt = [v // d for v in nxt]
        acc = sum(v for i, v in enumerate(nxt) if lo + i <= L)
        rej = sum(v for i, v in enumerate(nxt) if lo + i >= U)
        keep = [(lo + i, v) for i, v in enumerate(nxt) if L < lo + i < U]
        pacc += acc
        prej += rej
        if line_u >= RMAX:
            prmax += rej
        undecided = sum(v for _, v in keep)
        truncated = undecided if n == NMAX else 0
        ptr += truncated
        asn += n * (acc + rej + truncated)
        bsum += n * (acc + truncated)
        if F(pacc + prej, ONE) > decided_limit:
            break
        while keep and keep[-1][1] == 0:
            keep.pop()
        while keep and keep[0][1] == 0:
            keep.pop(0)
        if not keep:
            break
        lo = keep[0][0]
        cells = [v for _, v in keep]
    pa = F(pacc + ptr, ONE)
    B = F(bsum, ONE)
    return [xf, pa, F(ptr, ONE), F(prmax, ONE), F(asn, ONE), xf * pa - xf * B / N,
            B + N * F(prej, ONE)]


def heavy_bands(n):
    return [(n, max(1500 * k - 5000, -1), 1500 * k + 5001) for k in range(1, 9)] + [(n, 18500, 18501)]


def largest_samples():
    n = 9999999
    return [(n, -1, n * k) for k in range(1, 9)] + [(n, n * 8 - 1, n * 8)]


STEP_CASES = [
    # The classical worked plans.
    (1000000, [(100, 2, 3)], [0.01, 0.05]),
    (1000000, [(50, 1, 4), (100, 4, 5)], [0.05]),
    (1000000, [(100, 1, 6), (100, 5, 8), (100, 10, 12), (100, 15, 17), (100, 20, 22),
               (100, 25, 27), (100, 30, 32), (100, 35, 37), (100, 38, 39)], [0.05, 0.2]),
    # A small rejection in one large sample.
    (1000000, [(1649, 20, 21)], [0.001]),
    # Nine samples of 100,000 and of 1,000,000 with bands of 10,000 counts: qualities where
    # the lots are decided early, late, and in the middle of the range.
    (1000000, heavy_bands(100000), [0.008, 0.0125, 0.015, 0.0185, 0.022]),
    (9999999, heavy_bands(1000000), [0.0009, 0.0015, 0.0021]),
    # Nine samples of 9,999,999 items, the band the whole cumulative sample.
    (9999999, largest_samples(), [0.00001, 0.0001]),
]

PROGRESSIVE_CASES = [
    (-1.0, 1.0, 0.5, 1000000, 100000, 100000, [0.1, 0.5]),
    (-2.3, 3.1, 0.1, 1000000, 60, 7, [0.12]),
    (-999.999, 999.999, 0.5, 1000000, 100000, 100000, [0.01, 0.2, 0.35, 0.9]),
    (-999.999, 999.999, 0.5, 1000000, 3000, 100000, [0.5]),
]


def show(prefix, values):
    print(prefix + ' ' + ' '.join('%.17g' % float(v) for v in values))
    sys.stdout.flush()


def main():
    for N, steps, qualities in STEP_CASES:
        plan = ' '.join('%d %d %d' % step for step in steps)
        for x in qualities:
            show('step %d %d %s %r' % (N, len(steps), plan, x), step_plan(steps, N, x))
    for hA, hR, s, N, NMAX, RMAX, qualities in PROGRESSIVE_CASES:
        for x in qualities:
            show('progressive %r %r %r %d %d %d %r' % (hA, hR, s, N, NMAX, RMAX, x),
                 progressive(hA, hR, s, N, NMAX, RMAX, x))


if __name__ == '__main__':
    main()
