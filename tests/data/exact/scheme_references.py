#!/usr/bin/env python3
"""Reference figures of an inspection scheme (MIL-STD-105E switching rules), in 50-digit
arithmetic (mpmath), with the rules written here afresh from the standard's words.

The scheme is the cell of lot size 1000, level II, AQL 1.0, single plans: normal 80 (2/3),
tightened 80 (1/2), reduced 32 (1/3: a count of 2 is accepted and normal inspection
reinstated). Lots come from a stream of lots of 1000 items at lot quality x (binomial counts).
Run:

    python3 tests/data/exact/scheme_references.py

It prints, at each lot quality, the scheme's OC, the shares of lots under normal, tightened and
reduced inspection, its mean sample size, AOQ and ATI per lot (without discontinuation), and,
with discontinuation after 5 lots not accepted under tightened inspection, the expected lots
before discontinuation, the probability of discontinuation within 50 lots and the expected
fraction of the first 50 lots accepted, to 12 significant digits; then the same figures of
discontinuation by the other rule, when the 10th consecutive lot under tightened inspection does
not return it to normal, and without reduced inspection.
"""
from math import comb

from mpmath import mp, mpf, matrix, lu_solve

mp.dps = 50
N = 1000
PLANS = {"normal": (80, 2, 3), "tightened": (80, 1, 2), "reduced": (32, 1, 3)}
HORIZON = 50
LIMIT = 5
LOTS_LIMIT = 10


def binom(n, p, k):
    return comb(n, k) * p**k * (1 - p) ** (n - k)


def lot_law(plan, p):
    """(accepted, accepted in the gap, not accepted), sample size, AOQ and ATI of one lot."""
    n, ac, re = plan
    accepted = sum(binom(n, p, k) for k in range(ac + 1))
    gap = sum(binom(n, p, k) for k in range(ac + 1, re))
    rejected = 1 - accepted - gap
    pa = accepted + gap
    return (accepted, gap, rejected), n, pa * p * (N - n) / N, n * pa + N * rejected


def successors(state, discontinue, after_lots=False, reduced=True):
    """The states after a lot accepted, accepted in the gap and not accepted. Under tightened
    inspection the state counts the lots not accepted since it began, or by the rule after lots
    the lots judged since it began."""
    kind = state[0]
    if kind == "D":
        return [state, state, state]
    if kind == "R":
        return [state, ("N", 0, False), ("N", 0, False)]
    if kind == "N":
        _, run, recent = state  # accepted since the last rejection; a rejection within 4 lots
        if run + 1 == 10 and reduced:
            accepted = ("R",)
        else:
            accepted = ("N", min(run + 1, 10), recent and run + 1 < 4)
        rejected = ("T", 0, 0) if recent else ("N", 0, True)
        return [accepted, accepted, rejected]
    _, run, count = state
    if after_lots and discontinue:
        lots = count + 1
        accepted = ("N", 0, False) if run + 1 == 5 else (
            ("D",) if lots == LOTS_LIMIT else ("T", run + 1, lots))
        rejected = ("D",) if lots == LOTS_LIMIT else ("T", 0, lots)
        return [accepted, accepted, rejected]
    accepted = ("N", 0, False) if run + 1 == 5 else ("T", run + 1, count)
    if discontinue and count + 1 == LIMIT:
        rejected = ("D",)
    else:
        rejected = ("T", 0, count + 1 if discontinue else 0)
    return [accepted, accepted, rejected]


def chain(p, discontinue, after_lots=False, reduced=True):
    states, index = [("N", 0, False)], {("N", 0, False): 0}
    laws = {kind[0].upper(): lot_law(plan, p) for kind, plan in PLANS.items()}
    i = 0
    while i < len(states):
        for s in successors(states[i], discontinue, after_lots, reduced):
            if s not in index:
                index[s] = len(states)
                states.append(s)
        i += 1
    P = matrix(len(states), len(states))
    for i, s in enumerate(states):
        if s[0] == "D":
            P[i, i] = 1
            continue
        for s2, prob in zip(successors(s, discontinue, after_lots, reduced), laws[s[0]][0]):
            P[i, index[s2]] += prob
    return states, P, laws


def figures(x, after_lots=False, reduced=True):
    p = mpf(x)
    states, P, laws = chain(p, False, after_lots, reduced)
    n = len(states)
    # pi (I - P) = 0 with sum pi = 1: the last equation replaced by the sum.
    A = matrix(n, n)
    for i in range(n):
        for j in range(n):
            A[j, i] = (1 if i == j else 0) - P[i, j]
    for i in range(n):
        A[n - 1, i] = 1
    b = matrix(n, 1)
    b[n - 1] = 1
    pi = lu_solve(A, b)
    share = {k: sum(pi[i] for i, s in enumerate(states) if s[0] == k) for k in "NTR"}
    oc = sum(share[k] * (laws[k][0][0] + laws[k][0][1]) for k in "NTR")
    asn = sum(share[k] * laws[k][1] for k in "NTR")
    aoq = sum(share[k] * laws[k][2] for k in "NTR")
    ati = sum(share[k] * laws[k][3] for k in "NTR")

    states, P, laws = chain(p, True, after_lots, reduced)
    n = len(states)
    d = states.index(("D",))
    transient = [i for i in range(n) if i != d]
    A = matrix(len(transient), len(transient))
    for r, i in enumerate(transient):
        for c, j in enumerate(transient):
            A[r, c] = (1 if i == j else 0) - P[i, j]
    t = lu_solve(A, matrix([1] * len(transient)))[0]
    law = [mpf(0)] * n
    law[0] = mpf(1)
    accepted = mpf(0)
    for _ in range(HORIZON):
        accepted += sum(law[i] * (laws[s[0]][0][0] + laws[s[0]][0][1])
                        for i, s in enumerate(states) if s[0] != "D")
        law = [sum(law[i] * P[i, j] for i in range(n)) for j in range(n)]
    return [oc, share["N"], share["T"], share["R"], asn, aoq, ati, t, law[d], accepted / HORIZON]


if __name__ == "__main__":
    for x in (0.005, 0.02, 0.06):
        print(x, " ".join(mp.nstr(v, 12) for v in figures(x)))
    print("after 10 lots under tightened inspection, no reduced inspection")
    for x in (0.005, 0.02, 0.06):
        print(x, " ".join(mp.nstr(v, 12) for v in figures(x, True, False)))
