#!/usr/bin/env python3
"""Writes the document file fixtures from the field table of the file layout, independently of
the C++ writer: a new document with the default single plan installed (fitted to 0..14 %), the
same with three specific values, and documents with an extension area after the specific
values: objectives and two overlaid plans, the same with a block of a later version among them,
and a double plan showing the acceptance curves of all its steps.
Run from this directory: python3 make_fixtures.py"""
import struct

STEPS = [(100, 1, 6), (100, 5, 8), (100, 10, 12), (100, 15, 17), (100, 20, 22),
         (100, 25, 27), (100, 30, 32), (100, 35, 37), (100, 40, 39)]


def single_record(group=50, fn=0.0, fp=0.0):
    # lot kind, lot size, truncation, defect removal, n, re, group, FN, FP
    return struct.pack("<BiBBiiidd", 0, 1000000, 0, 1, 100, 5, group, fn, fp)


def double_record(group=50, fn=0.0, fp=0.0):
    # lot kind, lot size, truncation, defect removal, n1, ac1, re1, n2, re2, group, FN, FP
    return struct.pack("<BiBBiiiiiidd", 0, 1000000, 0, 1, 100, 2, 4, 200, 5, group, fn, fp)


def multiple_record(group=50, fn=0.0, fp=0.0):
    # lot kind, lot size, truncation, defect removal, step count, nine steps, group, FN, FP
    b = struct.pack("<BiBBB", 0, 1000000, 0, 1, 3)
    for step in STEPS:
        b += struct.pack("<3i", *step)
    return b + struct.pack("<idd", group, fn, fp)


def progressive_record(group=50, fn=0.0, fp=0.0):
    # lot kind, lot size, defect removal, hA, hR, slope, NMAX, RMAX, group, FN, FP
    return struct.pack("<BiBdddiiidd", 0, 1000000, 1, -1.0, 1.0, 0.5, 100000, 100000, group,
                       fn, fp)


def document(specific, plan_kind=1, curve_type=1, curve_step=0, y_slot=1, maximum=14.0):
    b = b""
    # plan kind, colour, ordinate kind, curve type, curve step, scroll, x slot, y slot, length
    b += struct.pack("<9i", plan_kind, 0x00FF0000, 1, curve_type, curve_step, 0, 0, y_slot, 101)
    b += single_record() + double_record() + multiple_record() + progressive_record()
    # range: maximum, minimum (percent), points, specific count, specific values (fractions)
    b += struct.pack("<ddii", maximum, 0.0, 100, len(specific))
    for v in specific:
        b += struct.pack("<d", v)
    return b


def block(tag, body):
    assert len(tag) == 4
    return tag + struct.pack("<i", len(body)) + body


def extension(blocks):
    body = b"".join(blocks)
    return b"LWEX" + struct.pack("<i", len(body)) + body


def objectives(aql, lql, alpha, beta, opt_ql):
    return block(b"OBJV", struct.pack("<5d", aql, lql, alpha, beta, opt_ql))


def overlay(plan_kind, color, record):
    return block(b"OVLY", struct.pack("<iI", plan_kind, color) + record)


if __name__ == "__main__":
    plain = document([])
    assert len(plain) == 336
    with open("single_plan_installed.bin", "wb") as f:
        f.write(plain)
    three = document([0.025, 0.07, 0.001])
    assert len(three) == 360
    with open("single_plan_three_specific_values.bin", "wb") as f:
        f.write(three)

    # AQL 1 %, LQL 5 %, alpha 5 %, beta 10 %, no optQL; the default double plan in red and the
    # default progressive plan inspected by groups of 10 (false positives 1 %, negatives 2 %)
    # in green.
    known = objectives(1.0, 5.0, 5.0, 10.0, 0.0)
    double_overlay = overlay(2, 0x000000FF, double_record())
    progressive_overlay = overlay(8, 0x00008000, progressive_record(10, 2.0, 1.0))
    compared = plain + extension([known, double_overlay, progressive_overlay])
    assert len(compared) == 336 + 8 + 48 + 63 + 74
    with open("single_plan_objectives_overlays.bin", "wb") as f:
        f.write(compared)
    # A block this version does not know, between the others, is skipped.
    later = block(b"LATR", b"\x01\x02\x03\x04\x05")
    with open("single_plan_later_block.bin", "wb") as f:
        f.write(plain + extension([known, later, double_overlay, progressive_overlay]))

    # The default double plan fitted to 0..11 %, the acceptance curve of step 1 (slot 11)
    # plotted, with those of every step shown.
    steps = document([], plan_kind=2, curve_type=5, curve_step=1, y_slot=11, maximum=11.0)
    with open("double_plan_all_steps.bin", "wb") as f:
        f.write(steps + extension([block(b"STPS", b"\x01")]))
