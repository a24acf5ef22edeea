#!/usr/bin/env python3
"""Exact point probabilities of large binomial and Poisson samples, for the tests of tables built
from the mode outwards in anchored runs (tests/engine/table_construction_test.cpp).

Each probability is taken at the exact value of the double the program computes with, in mpmath
at 40 digits. Run:

    python3 tests/data/exact/anchored_table_points.py

It prints the rows the test holds: counts at the mode, either side of the first anchors (256
counts away), deep in the runs and close to the cut at e^-100, to 17 significant digits.
"""
import mpmath as mp

mp.mp.dps = 40


def binomial(n, p, k):
    p = mp.mpf(p)
    return mp.binomial(n, k) * p**k * (1 - p) ** (n - k)


def poisson(mean, k):
    mean = mp.mpf(mean)
    return mp.exp(-mean + k * mp.log(mean) - mp.loggamma(k + 1))


BINOMIAL = [
    (9999999, 0.37, [3699999, 3699743, 3699742, 3700255, 3700256, 3691000, 3712345, 3681000]),
    (2000000, 0.0004, [800, 544, 543, 446, 1221, 1100]),
    (79999992, 0.5, [39999996, 39999740, 40000252, 40020000, 39950001]),
]
POISSON = [
    (8.0e7, [80000000, 79999744, 80000256, 80040000, 79950000]),
    (150.5, [150, 60, 300, 40]),
]

for n, p, counts in BINOMIAL:
    for k in counts:
        print("    {%d, %r, %d, %s}," % (n, p, k, mp.nstr(binomial(n, p, k), 17)))
print()
for mean, counts in POISSON:
    for k in counts:
        print("    {%r, %d, %s}," % (mean, k, mp.nstr(poisson(mean, k), 17)))
