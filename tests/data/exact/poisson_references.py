#!/usr/bin/env python3
"""Exact reference values for nonconformities (Poisson counts), in 50-digit mpmath arithmetic.

Every mean and lot quality is taken as the exact value of the double the program computes with.
Poisson points and tails are summed from their own side (the upper tail as the sum of the terms
above, never as 1 minus a sum), the units to rejection as sum over t of t P(T_b = t), and step
plans unit by unit: each unit adds a Poisson count, a lot is rejected at the unit that brings the
count to the rejection number. Needs python3-mpmath. Run:

    python3 tests/data/exact/poisson_references.py

It prints the rows the engine tests hold, to 17 significant digits.
"""
from mpmath import mp, mpf, exp, factorial, nsum, inf

mp.dps = 50


def point(k, mu):
    return exp(-mu) * mu**k / factorial(k) if k >= 0 else mpf(0)


def lower(k, mu):
    """P(X <= k), summed from 0."""
    total = mpf(0)
    term = exp(-mu)
    for j in range(k + 1):
        total += term
        term = term * mu / (j + 1)
    return total


def upper(k, mu):
    """P(X >= k), summed upwards from k until the terms no longer count."""
    if k <= 0:
        return mpf(1)
    term = point(k, mu)
    total = mpf(0)
    j = k
    while True:
        total += term
        j += 1
        term = term * mu / j
        if j > mu and term < total * mpf(10) ** -60:
            return total


def fmt(v):
    return mp.nstr(v, 17, min_fixed=-1, max_fixed=-1) if v != 0 else "0.0"


def table_rows():
    print("// Poisson points and tails: {mean, k, P(k), P(X <= k), P(X >= k)}")
    cases = [(0.001, 0), (0.001, 3), (0.5, 0), (0.5, 4), (0.5, 20), (3.7, 0), (3.7, 3), (3.7, 12),
             (3.7, 40), (99.5, 0), (99.5, 60), (99.5, 99), (99.5, 160), (150.0, 80), (150.0, 150),
             (150.0, 260), (1000.0, 800), (1000.0, 1000), (1000.0, 1200), (12345.6, 12000),
             (12345.6, 12345), (12345.6, 13000), (1e6, 996000), (1e6, 1000000), (1e6, 1004500)]
    for mean, k in cases:
        mu = mpf(mean)
        lo = lower(k, mu) if mean < 2000 or k < mean else 1 - upper(k + 1, mu)
        if mean >= 2000 and k < mean:
            # the lower tail of a large mean, summed downwards from k
            lo = mpf(0)
            term = point(k, mu)
            j = k
            while j >= 0 and term > lo * mpf(10) ** -60:
                lo += term
                term = term * j / mu
                j -= 1
        print("        {%r, %d, %s, %s, %s}," % (mean, k, fmt(point(k, mu)), fmt(lo),
                                                 fmt(upper(k, mu))))


def units_to_rejection(n, lam, b):
    """E[T_b; T_b <= n]: sum over t of t (F_{t-1}(b - 1) - F_t(b - 1)), each term from the law
    of the count of t - 1 units and the one unit's upper tail."""
    lam = mpf(lam)
    total = mpf(0)
    for t in range(1, n + 1):
        mu = (t - 1) * lam
        step = mpf(0)
        for j in range(b):
            step += point(j, mu) * upper(b - j, lam)
        total += t * step
    return total


def rejection_rows():
    print("// Units to the b-th nonconformity within n units: {n, lambda, b, E[T_b; T_b <= n]}")
    cases = [(20, 0.05, 1), (20, 0.05, 3), (200, 0.001, 1), (200, 0.001, 2), (200, 0.02, 2),
             (200, 0.02, 6), (500, 0.3, 150), (1000, 0.004, 1), (1000, 0.004, 4),
             (1000, 0.004, 12), (50, 2.5, 30), (50, 2.5, 200), (80, 0.49, 3), (3, 7.0, 10),
             (40, 0.01, 4), (30, 0.2, 15), (12, 0.3, 3), (9, 0.45, 2), (200, 1.5, 280),
             (120, 1.9, 200), (300, 0.8, 250)]
    for n, lam, b in cases:
        print("        {%d, %r, %d, %s}," % (n, lam, b, fmt(units_to_rejection(n, lam, b))))


def step_plan(steps, N, lam):
    """Pa, M0..M4, the three quality controls, the quality after control, then A, I, R of each
    step, unit by unit."""
    lam = mpf(lam)
    kmax = max(re for _, _, re in steps) + 60
    inc = [point(k, lam) for k in range(kmax + 1)]
    reach = {0: mpf(1)}
    pa = pr = m0 = m1 = k0 = kept = mpf(0)
    before = 0
    per_step = []
    for s, (n, ac, re) in enumerate(steps):
        last = s + 1 == len(steps)
        if last:
            ac = re - 1
        H = sum(reach.values(), mpf(0))
        alive = {c: w for c, w in reach.items() if c < re}
        rejected_now = sum((w for c, w in reach.items() if c >= re), mpf(0))
        stop_units = mpf(0)  # units of this step taken by lots rejected in it
        for t in range(1, n + 1):
            nxt = {}
            rej = mpf(0)
            for c, w in alive.items():
                inside = mpf(0)
                for k in range(0, re - c):
                    nxt[c + k] = nxt.get(c + k, mpf(0)) + w * inc[k]
                    inside += inc[k]
                rej += w * (1 - inside) if re - c > 30 else w * sum(
                    (point(k, lam) for k in range(re - c, re - c + 200)), mpf(0))
            rejected_now += rej
            stop_units += t * rej
            alive = nxt
        A = sum((w for c, w in alive.items() if c <= ac), mpf(0))
        U = sum((w for c, w in alive.items() if c > ac), mpf(0))
        pa += A
        pr += rejected_now
        m0 += n * H
        m1 += n * (A + U) + stop_units
        k0 += (before + n) * A
        kept += A * max(N - before - n, 0)
        per_step.append([A, U, rejected_now])
        reach = {c: w for c, w in alive.items() if c > ac}
        before += n
    return pa, m0, m1, pr, k0, kept, per_step


def step_rows():
    print("// Step plans of nonconformities: {Pa, M0, M1 (= M2), M3 (= M4), QC, AOQ, A/I/R...}")
    cases = [([(50, 2, 3)], 1000, 0.04), ([(32, 0, 3), (32, 3, 4)], 2000, 0.05),
             ([(20, -1, 3), (20, 1, 4), (20, 4, 5)], 500, 0.08), ([(8, 20, 21)], 100, 2.5),
             ([(125, 5, 9), (125, 12, 13)], 5000, 0.07)]
    for steps, N, lam in cases:
        pa, m0, m1, pr, k0, kept, per_step = step_plan(steps, N, lam)
        # Truncation from the second step on: the first sample complete, later ones curtailed.
        first_n = steps[0][0]
        m1_step1 = first_step_units(steps, lam)
        m3 = m1 - m1_step1 + first_n
        values = [pa, m0, m1, m3, k0 + N * pr, mpf(lam) * kept / N]
        for row in per_step:
            values += row
        print("        // steps %s, N %d, lambda %r" % (steps, N, lam))
        print("        {" + ", ".join(fmt(v) for v in values) + "},")


def first_step_units(steps, lam):
    """Units the first step takes under curtailment on rejection (its own share of M1)."""
    n, ac, re = steps[0]
    if len(steps) == 1:
        ac = re - 1
    lam = mpf(lam)
    alive = {0: mpf(1)}
    stop_units = mpf(0)
    for t in range(1, n + 1):
        nxt = {}
        for c, w in alive.items():
            inside = mpf(0)
            for k in range(0, re - c):
                nxt[c + k] = nxt.get(c + k, mpf(0)) + w * point(k, lam)
                inside += point(k, lam)
            stop_units += t * w * (1 - inside)
        alive = nxt
    return n * sum(alive.values(), mpf(0)) + stop_units


SNAP = mpf(10) ** -9


def line_bound(h, s, n, acceptance):
    line = mpf(h) + n * mpf(s)
    nearest = mp.nint(line)
    if abs(line - nearest) <= SNAP:
        line = nearest
    whole = int(mp.floor(line)) if line >= 0 else -int(mp.floor(-line))  # integer part
    if acceptance:
        return whole if line > 0 else -1
    return whole + 1


def progressive(hA, hR, slope, N, NMAX, RMAX, lam, single):
    """Pa, Ptr, Prmax, ASN, quality after control, quality control: each unit adds a Poisson
    count; counts at or below the acceptance bound are accepted, at or above the rejection
    bound rejected, the undecided ones at NMAX or at the lot's last unit, whichever comes first,
    accepted (truncated)."""
    lam = mpf(lam)
    undecided = {0: mpf(1)}
    pacc = prej = prmax = ptr = asn = b = uninspected = mpf(0)
    last = min(NMAX, N)
    Lp = -1
    for n in range(1, last + 1):
        L = min(max(line_bound(hA, slope, n, True), Lp), Lp + 1)
        line_u = line_bound(hR, slope, n, False)
        U = max(min(line_u, RMAX), L + 1)
        nxt = {}
        rej = mpf(0)
        for d, w in undecided.items():
            for k in range(0, U - d):
                nxt[d + k] = nxt.get(d + k, mpf(0)) + w * point(k, lam)
            rej += w * upper(U - d, lam)
        acc = sum((w for d, w in nxt.items() if d <= L), mpf(0))
        undecided = {d: w for d, w in nxt.items() if L < d < U}
        tr = sum(undecided.values(), mpf(0)) if n == last else mpf(0)
        pacc += acc
        prej += rej
        if line_u >= RMAX:
            prmax += rej
        ptr += tr
        asn += n * (acc + rej + tr)
        b += n * (acc + tr)
        uninspected += (N - n) * (acc + tr)
        Lp = L
        if n == last:
            undecided = {}
    return [pacc + ptr, ptr, prmax, asn, lam * uninspected / N, b + N * prej]


def progressive_rows():
    print("// Progressive plans of nonconformities: {Pa, Ptr, Prmax, ASN, AOQ, QC}")
    cases = [(-1.2, 1.8, 0.03, 1000, 150, 6, 0.02, False),
             (-0.8, 2.5, 0.3, 500, 60, 100, 0.5, False),
             (-0.8, 2.5, 0.3, 500, 60, 100, 2.0, False),
             (-1.5, 3.0, 0.1, 40, 60, 8, 0.15, True)]
    for case in cases:
        print("        // hA, hR, s, N, NMAX, RMAX, lambda, single lot: %r" % (case,))
        print("        {" + ", ".join(fmt(v) for v in progressive(*case)) + "},")


if __name__ == "__main__":
    table_rows()
    rejection_rows()
    step_rows()
    progressive_rows()
