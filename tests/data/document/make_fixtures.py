#!/usr/bin/env python3
"""Writes the document file fixtures from the field table of the file layout, independently of
the C++ writer: a new document with the default single plan installed (fitted to 0..14 %), and
the same with three specific values. Run from this directory: python3 make_fixtures.py"""
import struct


def document(specific):
    b = b""
    # plan kind, colour, ordinate kind, curve type, curve step, scroll, x slot, y slot, length
    b += struct.pack("<9i", 1, 0x00FF0000, 1, 1, 0, 0, 0, 1, 101)
    # single plan: lot kind, lot size, truncation, defect removal, n, re, group, FN, FP
    b += struct.pack("<BiBBiiidd", 0, 1000000, 0, 1, 100, 5, 50, 0.0, 0.0)
    # double plan
    b += struct.pack("<BiBBiiiiiidd", 0, 1000000, 0, 1, 100, 2, 4, 200, 5, 50, 0.0, 0.0)
    # multiple plan: lot kind, lot size, truncation, defect removal, step count, nine steps
    b += struct.pack("<BiBBB", 0, 1000000, 0, 1, 3)
    steps = [(100, 1, 6), (100, 5, 8), (100, 10, 12), (100, 15, 17), (100, 20, 22),
             (100, 25, 27), (100, 30, 32), (100, 35, 37), (100, 40, 39)]
    for step in steps:
        b += struct.pack("<3i", *step)
    b += struct.pack("<idd", 50, 0.0, 0.0)
    # progressive plan: lot kind, lot size, defect removal, hA, hR, slope, NMAX, RMAX, group,
    # FN, FP
    b += struct.pack("<BiBdddiiidd", 0, 1000000, 1, -1.0, 1.0, 0.5, 100000, 100000, 50, 0.0, 0.0)
    # range: maximum, minimum (percent), points, specific count, specific values (fractions)
    b += struct.pack("<ddii", 14.0, 0.0, 100, len(specific))
    for v in specific:
        b += struct.pack("<d", v)
    return b


if __name__ == "__main__":
    plain = document([])
    assert len(plain) == 336
    with open("single_plan_installed.bin", "wb") as f:
        f.write(plain)
    three = document([0.025, 0.07, 0.001])
    assert len(three) == 360
    with open("single_plan_three_specific_values.bin", "wb") as f:
        f.write(three)
