#!/usr/bin/env python3
"""Exact reference values for the curve tests, in rational arithmetic (fractions.Fraction).

Every lot quality is taken as the exact value of the double the program computes with, so the
references differ from the program's results only by the program's own rounding. Run:

    python3 tests/data/exact/exact_references.py

It prints the values the engine tests hold (single-lot step plans, single-lot progressive plans,
and small tails of rejection and acceptance), to 12 significant digits.
"""
from fractions import Fraction as F
from math import comb, floor

SNAP = F(1, 10**9)  # a product within 1e-9 of a whole number is that number


def defective_count(N, x):
    """D = integer part of N x, a product within 1e-9 of a whole number taken as that number."""
    product = N * F(x)
    nearest = round(product)
    whole = nearest if abs(product - nearest) < SNAP else floor(product)
    return max(0, min(N, whole))


def hyp(R, G, n, k):
    """h(k; R, G, n): k marked items in a sample of n from R items holding G marked ones."""
    if k < 0 or k > n or k > G or n - k > R - G:
        return F(0)
    return F(comb(G, k) * comb(R - G, n - k), comb(R, n))


def binom(n, p, k):
    return F(comb(n, k)) * p**k * (1 - p) ** (n - k)


def binomial_law(n, p):
    """b(k; n, p) for k = 0..n, by b(k + 1) = b(k) (n - k) p / ((k + 1)(1 - p))."""
    law = [(1 - p) ** n]
    for k in range(n):
        law.append(law[-1] * (n - k) * p / ((k + 1) * (1 - p)))
    return law


# --- Single-lot step plans --------------------------------------------------------------------


def within_sample_stops(R, G, n, c, ac, re):
    """Inspect one sample of n drawn item by item from R items holding G non-conforming ones,
    entering with count c. Complete truncation stops once acceptance or rejection is certain,
    truncation if reject once rejection is certain. Returns the decision probabilities, the
    expected stop of each truncation rule, the stop items of accepted lots, the non-conforming
    items left in accepted lots, and the counts going on."""
    # state: (k, stop_complete or -1, stop_reject or -1) -> probability, after t items
    states = {(0, -1, -1): F(1)}
    for t in range(n + 1):
        nxt = {}
        for (k, sc, sr), p in states.items():
            count = c + k
            if sc < 0 and (count + (n - t) <= ac or count >= re):
                sc = t
            if sr < 0 and count >= re:
                sr = t
            if t == n:
                key = (k, sc if sc >= 0 else n, sr if sr >= 0 else n)
                nxt[key] = nxt.get(key, F(0)) + p
                continue
            q1 = F(G - k, R - t)
            for dk, q in ((1, q1), (0, 1 - q1)):
                if q != 0:
                    key = (k + dk, sc, sr)
                    nxt[key] = nxt.get(key, F(0)) + p * q
        states = nxt
    res = dict(accept=F(0), reject=F(0), complete=F(0), ifreject=F(0), acc_stop=F(0),
               left=F(0), goes_on={})
    for (k, sc, sr), p in states.items():
        count = c + k
        res['complete'] += p * sc
        res['ifreject'] += p * sr
        if count <= ac:
            res['accept'] += p
            res['acc_stop'] += p * sc
            res['left'] += p * (G - k)
        elif count >= re:
            res['reject'] += p
        else:
            res['goes_on'][count] = res['goes_on'].get(count, F(0)) + p
    return res


def single_lot_step_plan(steps, N, x):
    D = defective_count(N, x)
    reach = {0: F(1)}
    before = 0
    pa = pr = m0 = m1 = m2 = m3 = m4 = k0 = k1 = k3 = kept = F(0)
    per_step = []
    for s, (n_s, ac, re) in enumerate(steps):
        R = N - before
        n = min(n_s, R)
        A = Rj = H = F(0)
        nxt = {}
        for c, w in reach.items():
            H += w
            r = within_sample_stops(R, D - c, n, c, ac, re)
            A += w * r['accept']
            Rj += w * r['reject']
            m0 += w * n
            m1 += w * r['complete']
            m2 += w * r['ifreject']
            m3 += w * (n if s == 0 else r['complete'])
            m4 += w * (n if s == 0 else r['ifreject'])
            k0 += w * r['accept'] * (before + n)
            k1 += w * (r['accept'] * before + r['acc_stop'])
            k3 += w * (r['accept'] * n if s == 0 else r['accept'] * before + r['acc_stop'])
            for cc, p in r['goes_on'].items():
                nxt[cc] = nxt.get(cc, F(0)) + w * p
        pa += A
        pr += Rj
        kept += A * (N - before - n)  # items left uninspected in lots accepted here
        per_step.append([A, F(0), Rj])
        if s > 0:
            per_step[s - 1][1] = H
        reach = nxt
        before += n
    # The mean quality after control takes the formula of a stream of lots: x in the part of an
    # accepted lot left uninspected.
    aoq = F(x) * kept / N
    head = [pa, m0, m1, m2, m3, m4, k0 + N * pr, k1 + N * pr, k3 + N * pr, aoq]
    return head, per_step


def step_probabilities(steps, N, x):
    """Acceptance, indecision and rejection of every step: many lots when N is None (the counts
    binomial in x), otherwise one lot of N items, each sample drawn from what the earlier ones
    left."""
    D = None if N is None else defective_count(N, x)
    p = F(x)
    reach = {0: F(1)}
    before = 0
    values = []
    for n, ac, re in steps:
        A = Rj = F(0)
        nxt = {}
        for c, w in reach.items():
            if N is None:
                law = binomial_law(n, p)
            else:
                law = [hyp(N - before, D - c, n, k) for k in range(n + 1)]
            for k, pk in enumerate(law):
                if c + k <= ac:
                    A += w * pk
                elif c + k >= re:
                    Rj += w * pk
                else:
                    nxt[c + k] = nxt.get(c + k, F(0)) + w * pk
        values += [A, sum(nxt.values(), F(0)), Rj]
        reach = nxt
        before += n
    values[-2] = F(0)
    return values


# --- Single-lot progressive plans -------------------------------------------------------------


def line_bound(h, s, n, acceptance):
    line = F(h) + n * F(s)
    nearest = round(line)
    if abs(line - nearest) <= SNAP:
        line = F(nearest)
    whole = floor(line) if line >= 0 else -floor(-line)  # integer part
    if acceptance:
        return whole if line > 0 else -1
    return whole + 1


def progressive(hA, hR, slope, N, NMAX, RMAX, x, single_lot=True):
    """A progressive plan item by item, items drawn without replacement from one lot of N holding
    D non-conforming ones (single_lot), or each non-conforming with probability x (a stream of
    lots of N). Inspection stops at NMAX or at the lot's last item, whichever comes first; the
    lots still undecided there are accepted."""
    D = defective_count(N, x)
    undecided = {0: F(1)}
    pacc = prej = prmax = ptr = asn = b = F(0)
    last = min(NMAX, N)
    for n in range(1, last + 1):
        L = line_bound(hA, slope, n, True)
        line_u = line_bound(hR, slope, n, False)
        U = max(min(line_u, RMAX), L + 1)
        R = N - (n - 1)
        nxt = {}
        for d, p in undecided.items():
            q = F(D - d, R) if single_lot else F(x)
            for dd, pq in ((d + 1, q), (d, 1 - q)):
                if pq != 0:
                    nxt[dd] = nxt.get(dd, F(0)) + p * pq
        acc = sum((p for d, p in nxt.items() if d <= L), F(0))
        rej = sum((p for d, p in nxt.items() if d >= U), F(0))
        pacc += acc
        prej += rej
        if line_u >= RMAX:
            prmax += rej
        undecided = {d: p for d, p in nxt.items() if L < d < U}
        if n == last:
            ptr = sum(undecided.values(), F(0))
        asn += n * (acc + rej + (ptr if n == last else 0))
        b += n * (acc + (ptr if n == last else 0))
        if pacc + prej > F(99999, 100000):
            break
    pa = pacc + ptr
    aoq = F(x) * pa - F(x) * b / N  # the formula of a stream of lots
    return [pa, ptr, prmax, asn, aoq, b + N * prej]


def single_lot_progressive(hA, hR, slope, N, NMAX, RMAX, x):
    return progressive(hA, hR, slope, N, NMAX, RMAX, x, True)


def show(label, values):
    print(label + ': ' + ' '.join('%.12g' % float(v) for v in values))


def main():
    print('Single-lot step plans (Pa, M0, M1, M2, M3, M4, QC0, QC1, QC3, AOQ; per step A I R)')
    plans = [
        ([(10, 0, 3), (10, 2, 3)], 50, 0.10),
        ([(20, 1, 4), (20, 4, 5)], 100, 0.08),
        ([(13, -1, 2), (13, 0, 3), (13, 1, 3), (13, 2, 3)], 200, 0.06),
        ([(125, 1, 4), (125, 4, 5)], 1000, 0.02),
    ]
    for steps, N, x in plans:
        head, per_step = single_lot_step_plan(steps, N, x)
        show('%s N=%d x=%r' % (steps, N, x), head)
        show('  steps', [v for step in per_step for v in step])

    print('Single-lot progressive plans (Pa, Ptr, Prmax, ASN, AOQ, QC)')
    for args in [(-1.5, 2, 0.05, 500, 200, 5, 0.05), (-2.3, 3.1, 0.1, 300, 60, 7, 0.12),
                 (-0.2, 1.5, 0.45, 2, 5, 3, 0.5), (-1.5, 2, 0.05, 40, 200, 5, 0.05)]:
        show('%r' % (args,), single_lot_progressive(*args))

    print('Progressive plans on lots smaller than NMAX, many lots (Pa, Ptr, Prmax, ASN, AOQ, QC)')
    for args in [(-1, 1, 0.5, 2, 100, 100, 0.3), (-1, 1, 0.5, 5, 100, 100, 0.3),
                 (-1.5, 2, 0.05, 40, 200, 5, 0.05)]:
        show('%r' % (args,), progressive(*args, single_lot=False))

    print('Small tails (step values A I R per step)')
    # A groups/pools single plan: groups of 1, false negatives 97.233 %, no false positives;
    # the group-positive probability is y = (1 - (1 - x)^1)(1 - FN) + (1 - x)^1 FP, in doubles.
    x = 0.04723
    y = (1.0 - (1.0 - x) ** 1) * (1.0 - 0.97233) + (1.0 - x) ** 1 * 0.0
    cases = [
        ('groups n=1649 re=21 at 4.723%', [(1649, 20, 21)], None, y),
        ('many n=1649 re=21 at 0.1%', [(1649, 20, 21)], None, 0.001),
        ('many n=1649 re=21 at 0.2%', [(1649, 20, 21)], None, 0.002),
        ('many n=1649 re=21 at 4.723%', [(1649, 20, 21)], None, 0.04723),
        ('many (200,1,6),(200,15,16) at 0.5%', [(200, 1, 6), (200, 15, 16)], None, 0.005),
        ('single N=5000 n=1000 re=31 at 1%', [(1000, 30, 31)], 5000, 0.01),
        ('single N=2000 (200,1,6),(200,15,16) at 1%', [(200, 1, 6), (200, 15, 16)], 2000, 0.01),
    ]
    for label, steps, N, q in cases:
        show(label, step_probabilities(steps, N, q))


if __name__ == '__main__':
    main()
