#!/usr/bin/env python3
"""The reference cases of the program's self-check, with their exact values.

Every value comes from the rational-arithmetic references of this folder (exact_references.py,
heavy_plan_references.py) or from the brute forces below, in fractions.Fraction, and the
standard table lookups from the data files themselves; none is computed by the program. Run:

    python3 tests/data/exact/self_check_references.py > selfcheck/self_check_references.txt

("--check" compares the shipped file with the references instead; a test runs it.)

Lines: "name|computation|quantity|expected|tolerance". The computation is one of
  step many|single N n ac re [n ac re ...] @ x
  groups g FN FP N n ac re [...] @ x        (many lots, FN and FP fractions)
  progressive many|single hA hR s N NMAX RMAX @ x
  exact-single AQL LQL alpha beta           (percent)
  exact-double AQL LQL alpha beta           (percent)
  exact-group-single AQL LQL alpha beta g FP FN   (percent; the plan counts groups)
  exact-truncation hA hR s AQL LQL alpha beta      (the lines, then percent)
  code-letter lot_size level
  standard severity letter AQL type
The tolerance is relative (with an absolute floor of 1e-24 for values below 1e-12), or "exact"
for whole numbers and texts.
"""
import csv
import os
import sys
from fractions import Fraction as F
from math import comb, log

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from exact_references import line_bound, single_lot_progressive, single_lot_step_plan  # noqa: E402,E501
from heavy_plan_references import progressive, step_plan  # noqa: E402

STANDARDS = os.path.join(HERE, '..', '..', '..', 'standards', 'data')

MANY_LOTS_TOLERANCE = '1e-12'   # what the many-lots curve tests hold
SINGLE_LOT_TOLERANCE = '1e-11'  # what the single-lot curve tests hold
RISK_TOLERANCE = '1e-12'

STEP_NAMES = ['Pa', 'ASN0', 'ASN1', 'ASN2', 'ASN3', 'ASN4', 'ATI0', 'ATI1', 'ATI3', 'AOQ']
PROGRESSIVE_NAMES = ['Pa', 'Ptr', 'Prmax', 'ASN', 'AOQ', 'ATI']


def number(v):
    return '%.17g' % float(v)


def emit(name, computation, quantity, expected, tolerance):
    print('|'.join([name, computation, quantity, expected, tolerance]))


def plan_text(steps):
    return ' '.join('%d %d %d' % s for s in steps)


def plan_label(steps):
    kinds = {1: 'single', 2: 'double'}
    kind = kinds.get(len(steps), '%d-step' % len(steps))
    return '%s %s' % (kind, ','.join('%d/%d/%d' % s for s in steps))


def step_cases():
    many = [
        ([(100, 2, 3)], 1000000, [0.01, 0.05]),
        ([(50, 1, 4), (100, 4, 5)], 1000000, [0.05]),
        ([(100, 1, 6), (100, 5, 8), (100, 10, 12), (100, 15, 17), (100, 20, 22), (100, 25, 27),
          (100, 30, 32), (100, 35, 37), (100, 38, 39)], 1000000, [0.05]),
    ]
    for steps, N, qualities in many:
        for x in qualities:
            record = step_plan(steps, N, x)
            computation = 'step many %d %s @ %r' % (N, plan_text(steps), x)
            name = '%s, many lots, p %r' % (plan_label(steps), x)
            for k, quantity in enumerate(STEP_NAMES):
                emit(name, computation, quantity, number(record[k + 1]), MANY_LOTS_TOLERANCE)
            for s in range(len(steps)):
                emit(name, computation, 'A%d' % (s + 1), number(record[11 + 3 * s]),
                     MANY_LOTS_TOLERANCE)
    single = [
        ([(10, 0, 3), (10, 2, 3)], 50, 0.10),
        ([(20, 1, 4), (20, 4, 5)], 100, 0.08),
        ([(13, -1, 2), (13, 0, 3), (13, 1, 3), (13, 2, 3)], 200, 0.06),
        ([(125, 1, 4), (125, 4, 5)], 1000, 0.02),
    ]
    for steps, N, x in single:
        head, per_step = single_lot_step_plan(steps, N, x)
        computation = 'step single %d %s @ %r' % (N, plan_text(steps), x)
        name = '%s, single lot of %d, p %r' % (plan_label(steps), N, x)
        for k, quantity in enumerate(STEP_NAMES):
            emit(name, computation, quantity, number(head[k]), SINGLE_LOT_TOLERANCE)


def group_cases():
    # y = (1 - (1 - x)^g)(1 - FN) + (1 - x)^g FP in doubles, as the program maps a quality.
    for g, FN, FP, steps, x in [(5, 0.02, 0.01, [(40, 1, 2)], 0.01),
                                (10, 0.0, 0.0, [(20, 0, 3), (20, 3, 4)], 0.02)]:
        s = (1.0 - x) ** g
        y = (1.0 - s) * (1.0 - FN) + s * FP
        record = step_plan(steps, 1000000, y)
        computation = 'groups %d %r %r 1000000 %s @ %r' % (g, FN, FP, plan_text(steps), x)
        name = 'groups of %d, FN %r, FP %r, %s, p %r' % (g, FN, FP, plan_label(steps), x)
        for k, quantity in [(1, 'Pa'), (2, 'ASN0'), (7, 'ATI0')]:
            emit(name, computation, quantity, number(record[k]), MANY_LOTS_TOLERANCE)


def progressive_cases():
    for hA, hR, s, N, NMAX, RMAX, x in [(-1.0, 1.0, 0.5, 1000000, 100000, 100000, 0.1),
                                        (-2.3, 3.1, 0.1, 1000000, 60, 7, 0.12)]:
        record = progressive(hA, hR, s, N, NMAX, RMAX, x)
        computation = 'progressive many %r %r %r %d %d %d @ %r' % (hA, hR, s, N, NMAX, RMAX, x)
        name = 'progressive %r/%r/%r NMAX %d RMAX %d, many lots, p %r' % (hA, hR, s, NMAX, RMAX, x)
        for k, quantity in enumerate(PROGRESSIVE_NAMES):
            emit(name, computation, quantity, number(record[k + 1]), MANY_LOTS_TOLERANCE)
    for hA, hR, s, N, NMAX, RMAX, x in [(-1.5, 2, 0.05, 500, 200, 5, 0.05),
                                        (-2.3, 3.1, 0.1, 300, 60, 7, 0.12)]:
        values = single_lot_progressive(hA, hR, s, N, NMAX, RMAX, x)
        computation = 'progressive single %r %r %r %d %d %d @ %r' % (hA, hR, s, N, NMAX, RMAX, x)
        name = 'progressive %r/%r/%r NMAX %d RMAX %d, single lot of %d, p %r' % (
            hA, hR, s, NMAX, RMAX, N, x)
        for k, quantity in [(0, 'Pa'), (1, 'Ptr'), (2, 'Prmax'), (3, 'ASN'), (5, 'ATI')]:
            emit(name, computation, quantity, number(values[k]), SINGLE_LOT_TOLERANCE)


def cdf(n, p, c):
    """P(X <= c), X binomial (n, p), exactly."""
    if c < 0:
        return F(0)
    return sum((F(comb(n, k)) * p**k * (1 - p) ** (n - k) for k in range(min(c, n) + 1)), F(0))


def objectives(aql, lql, alpha, beta):
    # The program divides the percentages by 100 in doubles; the exact values of those doubles.
    return F(aql / 100.0), F(lql / 100.0), F(alpha / 100.0), F(beta / 100.0)


def exact_single(aql, lql, alpha, beta):
    return exact_single_at(*objectives(aql, lql, alpha, beta))


def group_positive(x, g, FN, FP):
    """y = (1 - (1 - x)^g)(1 - FN) + (1 - x)^g FP in doubles, as the program maps a quality."""
    s = (1.0 - x) ** float(g)
    return (1.0 - s) * (1.0 - FN) + s * FP


def exact_group_single(aql, lql, alpha, beta, g, fp, fn):
    """The exact single plan at the group-level qualities, the risks as they are."""
    FP, FN = fp / 100.0, fn / 100.0
    y0 = group_positive(aql / 100.0, g, FN, FP)
    y1 = group_positive(lql / 100.0, g, FN, FP)
    return exact_single_at(F(y0), F(y1), F(alpha / 100.0), F(beta / 100.0))


def exact_single_at(p0, p1, a, b):
    """The smallest n, then c, with P(X > c) <= a at p0 and P(X <= c) <= b at p1."""
    n = 0
    while True:
        n += 1
        c = 0
        while c < n and 1 - cdf(n, p0, c) > a:
            c += 1
        if 1 - cdf(n, p0, c) <= a and cdf(n, p1, c) <= b:
            return n, c, 1 - cdf(n, p0, c), cdf(n, p1, c)


def point_law(n, p):
    return [F(comb(n, k)) * p**k * (1 - p) ** (n - k) for k in range(n + 1)]


def exact_double(aql, lql, alpha, beta):
    """The least ASN at AQL, n1 + n2 P(ac1 < X1 < re1), over n2 = n1 and 2 n1, -1 <= ac1,
    ac1 + 2 <= re1 <= ac2 + 1, re1 <= n1, ac2 + 1 <= n1 + n2; ties to the smaller n1, ac1, re1,
    ac2, then n2 = n1."""
    p0, p1, a, b = objectives(aql, lql, alpha, beta)
    best = None
    n1 = 0
    while best is None or n1 + 1 <= best[0]:
        n1 += 1
        law1 = [point_law(n1, p0), point_law(n1, p1)]
        for factor in (1, 2):
            n2 = factor * n1
            law2 = [point_law(n2, p0), point_law(n2, p1)]
            cum2 = [[sum(l[:k + 1], F(0)) for k in range(n2 + 1)] for l in law2]

            def pa(q, ac1, re1, ac2):
                v = sum(law1[q][:ac1 + 1], F(0))
                for d in range(ac1 + 1, re1):
                    r = ac2 - d
                    if r >= 0:
                        v += law1[q][d] * cum2[q][min(r, n2)]
                return v

            for ac1 in range(-1, n1 - 1):
                for re1 in range(ac1 + 2, n1 + 1):
                    asn = n1 + n2 * sum(law1[0][ac1 + 1:re1], F(0))
                    if best is not None and asn > best[0]:
                        continue
                    for ac2 in range(re1 - 1, n1 + n2):
                        if 1 - pa(0, ac1, re1, ac2) <= a:
                            if pa(1, ac1, re1, ac2) <= b:
                                key = (asn, n1, ac1, re1, ac2, factor)
                                if best is None or key < best:
                                    best = key
                            break
    asn, n1, ac1, re1, ac2, factor = best
    n2 = factor * n1

    def pa_at(p):
        l1, l2 = point_law(n1, p), point_law(n2, p)
        v = sum(l1[:ac1 + 1], F(0))
        for d in range(ac1 + 1, re1):
            v += l1[d] * sum(l2[:ac2 - d + 1], F(0))
        return v

    return (n1, ac1, re1, n2, ac2 + 1), asn, 1 - pa_at(p0), pa_at(p1)


def progressive_acceptance(hA, hR, s, NMAX, RMAX, x, exact):
    """Pa of a progressive plan on many lots, the lots undecided at NMAX accepted, propagated
    item by item to NMAX (in fractions when exact, else in floats)."""
    one = F(1) if exact else 1.0
    p = F(x) if exact else x
    q = one - p
    undecided = {0: one}
    accepted = 0 * one
    for n in range(1, NMAX + 1):
        L = line_bound(hA, s, n, True)
        U = max(min(line_bound(hR, s, n, False), RMAX), L + 1)
        after = {}
        for d, w in undecided.items():
            after[d] = after.get(d, 0 * one) + w * q
            after[d + 1] = after.get(d + 1, 0 * one) + w * p
        undecided = {}
        for d, w in after.items():
            if d <= L:
                accepted += w
            elif d < U:
                undecided[d] = w
        if not undecided:
            break
    return accepted + sum(undecided.values(), 0 * one)


def exact_truncation(hA, hR, s, aql, lql, alpha, beta):
    """The smallest NMAX, then RMAX (1 <= RMAX <= NMAX), whose exact risks meet both objectives.
    An RMAX at or above the rejection line's bound at NMAX changes nothing, so the scan stops
    there. Risks are scanned in floats; a plan within 1e-9 of both objectives is decided in
    fractions."""
    p0, p1, a, b = aql / 100.0, lql / 100.0, alpha / 100.0, beta / 100.0
    slack = 1e-9
    NMAX = 0
    while True:
        NMAX += 1
        reach = max(line_bound(hR, s, NMAX, False), 1)
        for RMAX in range(1, min(NMAX, reach) + 1):
            if (1 - progressive_acceptance(hA, hR, s, NMAX, RMAX, p0, False) <= a + slack and
                    progressive_acceptance(hA, hR, s, NMAX, RMAX, p1, False) <= b + slack):
                ea = 1 - progressive_acceptance(hA, hR, s, NMAX, RMAX, p0, True)
                eb = progressive_acceptance(hA, hR, s, NMAX, RMAX, p1, True)
                if ea <= F(a) and eb <= F(b):
                    return NMAX, RMAX, ea, eb


def wald_lines(aql, lql, alpha, beta):
    """The lines of Wald's sequential test, as the progressive plan dialog shows them ("%f")."""
    p0, p1, a, b = aql / 100.0, lql / 100.0, alpha / 100.0, beta / 100.0
    G = log(p1 / p0) + log((1 - p0) / (1 - p1))
    return tuple(float('%f' % v) for v in (-log((1 - a) / b) / G, log((1 - b) / a) / G,
                                            log((1 - p0) / (1 - p1)) / G))


def search_cases():
    for o in [(1.0, 5.0, 5.0, 10.0), (6.55, 25.7, 14.4, 21.3), (2.0, 8.0, 5.0, 10.0),
              (10.0, 20.0, 5.0, 10.0)]:
        n, c, alpha, beta = exact_single(*o)
        computation = 'exact-single %r %r %r %r' % o
        name = 'exact optimal single plan, AQL %r LQL %r alpha %r beta %r' % o
        emit(name, computation, 'n', str(n), 'exact')
        emit(name, computation, 'c', str(c), 'exact')
        emit(name, computation, 'alpha', number(alpha), RISK_TOLERANCE)
        emit(name, computation, 'beta', number(beta), RISK_TOLERANCE)
    for o in [(1.0, 5.0, 5.0, 10.0, 13, 2.0, 0.0), (2.0, 10.0, 5.0, 10.0, 5, 1.0, 3.0)]:
        n, c, alpha, beta = exact_group_single(*o)
        computation = 'exact-group-single %r %r %r %r %d %r %r' % o
        name = ('exact optimal groups/pools single plan, AQL %r LQL %r alpha %r beta %r, groups of '
                '%d, FP %r FN %r' % o)
        emit(name, computation, 'n', str(n), 'exact')
        emit(name, computation, 'c', str(c), 'exact')
        emit(name, computation, 'alpha', number(alpha), RISK_TOLERANCE)
        emit(name, computation, 'beta', number(beta), RISK_TOLERANCE)
    for o in [(1.0, 5.0, 5.0, 10.0), (2.0, 8.0, 5.0, 10.0)]:
        lines = wald_lines(*o)
        NMAX, RMAX, alpha, beta = exact_truncation(*lines, *o)
        computation = 'exact-truncation %r %r %r %r %r %r %r' % (lines + o)
        name = ('exact optimal truncation of the lines %r/%r/%r, AQL %r LQL %r alpha %r beta %r' %
                (lines + o))
        emit(name, computation, 'NMAX', str(NMAX), 'exact')
        emit(name, computation, 'RMAX', str(RMAX), 'exact')
        emit(name, computation, 'alpha', number(alpha), RISK_TOLERANCE)
        emit(name, computation, 'beta', number(beta), RISK_TOLERANCE)
    for o in [(6.55, 25.7, 14.4, 21.3), (8.0, 40.0, 5.0, 5.0)]:
        plan, asn, alpha, beta = exact_double(*o)
        computation = 'exact-double %r %r %r %r' % o
        name = 'exact optimal double plan, AQL %r LQL %r alpha %r beta %r' % o
        emit(name, computation, 'plan', '%d %d %d %d %d' % plan, 'exact')
        emit(name, computation, 'ASN', number(asn), RISK_TOLERANCE)
        emit(name, computation, 'alpha', number(alpha), RISK_TOLERANCE)
        emit(name, computation, 'beta', number(beta), RISK_TOLERANCE)


def read_rows(name):
    with open(os.path.join(STANDARDS, name), newline='') as f:
        return list(csv.DictReader(f))


def standard_cases():
    letters = read_rows('code_letters.csv')
    for lot, level in [(2000, 'II'), (1000, 'II'), (50, 'S-1'), (500001, 'III'), (9, 'I'),
                       (150000, 'S-4')]:
        row = next(r for r in letters
                   if int(r['lot_min']) <= lot and (r['lot_max'] == '' or lot <= int(r['lot_max'])))
        emit('code letter, lot size %d, level %s' % (lot, level),
             'code-letter %d %s' % (lot, level), 'letter', row[level], 'exact')
    tables = {t: read_rows('%s_plans.csv' % t) for t in ('single', 'double', 'multiple')}
    samples = {'single': 1, 'double': 2, 'multiple': 7}
    for severity, letter, aql, kind in [('normal', 'K', '0.15', 'single'),
                                        ('normal', 'J', '1.0', 'double'),
                                        ('normal', 'J', '1.0', 'multiple'),
                                        ('tightened', 'L', '0.65', 'single'),
                                        ('tightened', 'L', '0.65', 'double'),
                                        ('reduced', 'K', '1.0', 'single'),
                                        ('reduced', 'K', '1.0', 'multiple'),
                                        ('normal', 'A', '0.010', 'double')]:
        used = kind
        while True:
            row = next(r for r in tables[used] if (r['severity'], r['code_letter'],
                                                   r['aql_percent']) == (severity, letter, aql))
            if row['sample_size'] in samples:
                used = row['sample_size']
                continue
            break
        if used == 'single':
            steps = ['%s %s %s' % (row['sample_size'], row['acceptance_number'],
                                   row['rejection_number'])]
        else:
            steps = ['%s %s %s' % (row['sample_size'], row['acceptance_number_%d' % k],
                                   row['rejection_number_%d' % k])
                     for k in range(1, samples[used] + 1)]
        emit('standard %s plan, %s inspection, code letter %s, AQL %s' % (kind, severity, letter,
                                                                         aql),
             'standard %s %s %s %s' % (severity, letter, aql, kind), 'plan', '; '.join(steps),
             'exact')


def write_cases():
    print('# The self-check cases of Lotwise, generated by '
          'tests/data/exact/self_check_references.py; do not edit.')
    step_cases()
    group_cases()
    progressive_cases()
    search_cases()
    standard_cases()


def main():
    """With --check, compares the shipped file with what the references give now (exit 1 when
    they differ); otherwise prints the cases."""
    if sys.argv[1:] != ['--check']:
        write_cases()
        return
    import io
    from contextlib import redirect_stdout
    text = io.StringIO()
    with redirect_stdout(text):
        write_cases()
    shipped = os.path.join(HERE, '..', '..', '..', 'selfcheck', 'self_check_references.txt')
    with open(shipped) as f:
        if f.read() != text.getvalue():
            sys.exit('selfcheck/self_check_references.txt differs from its references: '
                     'run tests/data/exact/self_check_references.py to write it again')


if __name__ == '__main__':
    main()
