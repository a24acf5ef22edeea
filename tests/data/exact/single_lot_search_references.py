#!/usr/bin/env python3
"""Exact risks of plans designed for one finite lot, in rational arithmetic (fractions.Fraction).

On a lot of N items the AQL and LQL mean D1 = floor(N AQL) and D2 = floor(N LQL) non-conforming
items (the 1e-9 snap of the engine); alpha = 1 - Pa(D1) is summed over the rejections and
beta = Pa(D2), every later sample drawn from the items the earlier ones left. Run:

    cd tests/data/exact && python3 single_lot_search_references.py

It prints, to 17 significant digits, the rows the search tests hold: single plans, double
plans, truncated progressive plans (the lots undecided at NMAX accepted), and the optimal single
plan of a few objectives found by trying every (n, c) in turn.
"""
from fractions import Fraction as F

from exact_references import defective_count, hyp, line_bound


def single_risks(N, n, c, aql, lql):
    d1, d2 = defective_count(N, aql), defective_count(N, lql)
    alpha = sum((hyp(N, d1, n, k) for k in range(c + 1, n + 1)), F(0))
    beta = sum((hyp(N, d2, n, k) for k in range(0, c + 1)), F(0))
    return alpha, beta


def double_outcomes(N, D, n1, ac1, re1, n2, ac2):
    """(accepted, rejected) of the double plan on a lot of N items holding D."""
    accepted = rejected = F(0)
    for d in range(0, n1 + 1):
        p = hyp(N, D, n1, d)
        if p == 0:
            continue
        if d <= ac1:
            accepted += p
        elif d >= re1:
            rejected += p
        else:
            for e in range(0, n2 + 1):
                q = hyp(N - n1, D - d, n2, e)
                if d + e <= ac2:
                    accepted += p * q
                else:
                    rejected += p * q
    return accepted, rejected


def double_risks(N, plan, aql, lql):
    n1, ac1, re1, n2, re2 = plan
    _, alpha = double_outcomes(N, defective_count(N, aql), n1, ac1, re1, n2, re2 - 1)
    beta, _ = double_outcomes(N, defective_count(N, lql), n1, ac1, re1, n2, re2 - 1)
    return alpha, beta


def truncated_outcomes(hA, hR, s, N, NMAX, RMAX, D):
    """(accepted with the lots undecided at NMAX, rejected), carried to NMAX with nothing cut."""
    undecided = {0: F(1)}
    accepted = rejected = F(0)
    for n in range(1, NMAX + 1):
        L = line_bound(hA, s, n, True)
        U = max(min(line_bound(hR, s, n, False), RMAX), L + 1)
        nxt = {}
        for d, p in undecided.items():
            q = F(D - d, N - (n - 1))
            for dd, pq in ((d + 1, q), (d, 1 - q)):
                if pq != 0:
                    nxt[dd] = nxt.get(dd, F(0)) + p * pq
        accepted += sum((p for d, p in nxt.items() if d <= L), F(0))
        rejected += sum((p for d, p in nxt.items() if d >= U), F(0))
        undecided = {d: p for d, p in nxt.items() if L < d < U}
    return accepted + sum(undecided.values(), F(0)), rejected


def truncation_risks(hA, hR, s, N, NMAX, RMAX, aql, lql):
    _, alpha = truncated_outcomes(hA, hR, s, N, NMAX, RMAX, defective_count(N, aql))
    beta, _ = truncated_outcomes(hA, hR, s, N, NMAX, RMAX, defective_count(N, lql))
    return alpha, beta


def optimal_single(N, aql, lql, alpha, beta):
    for n in range(1, N + 1):
        for c in range(0, n + 1):
            a, b = single_risks(N, n, c, aql, lql)
            if a <= F(alpha) and b <= F(beta):
                return n, c
            if b > F(beta):
                break  # beta only grows with c
    return None


def show(label, values):
    print(label + ': ' + ' '.join('%.17g' % float(v) for v in values))


def main():
    print('Single plans (N, n, c, AQL, LQL): alpha beta')
    for args in [(200, 60, 1, 0.01, 0.05), (50, 20, 0, 0.02, 0.10), (1000, 125, 3, 0.01, 0.05),
                 (100000, 300, 6, 0.01, 0.04), (37, 37, 1, 0.03, 0.09)]:
        show('%r' % (args,), single_risks(*args))
    print('Double plans (N, (n1, ac1, re1, n2, re2), AQL, LQL): alpha beta')
    for args in [(200, (30, 0, 2, 30, 2), 0.01, 0.05), (500, (50, 1, 4, 100, 5), 0.01, 0.04)]:
        show('%r' % (args,), double_risks(*args))
    print('Truncated progressive plans (hA, hR, s, N, NMAX, RMAX, AQL, LQL): alpha beta')
    for args in [(-1.5, 2.0, 0.05, 200, 80, 2, 0.01, 0.05),
                 (-0.8, 1.3, 0.02, 300, 150, 3, 0.01, 0.04)]:
        show('%r' % (args,), truncation_risks(*args))
    print('Optimal single plans (N, AQL, LQL, alpha, beta): n c')
    for args in [(200, 0.01, 0.05, 0.05, 0.10), (50, 0.02, 0.10, 0.05, 0.10),
                 (500, 0.005, 0.02, 0.05, 0.10)]:
        print('%r: %r' % (args, optimal_single(*args)))


if __name__ == '__main__':
    main()
