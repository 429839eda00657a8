#!/usr/bin/env python3
"""Prints the expected values of the shuffled walk for the table in
daily_rotation_test.cpp, computed independently of the C++ code with Python's
unbounded integers and an explicit wrap to signed 64 bits.

  python3 tests/services/daily/shuffle_reference.py
"""


def wrap64(value):
    return ((value + 2**63) % 2**64) - 2**63


def shuffled_index(step, salt, count, offset=0):
    if count <= 1:
        return 0
    position = step % count            # Python's % is the non-negative remainder
    cycle = (step - position) // count
    mix = wrap64(wrap64(cycle * 2654435761) + wrap64(salt * 40503))
    seed = mix % 2147483646 + 1
    order = list(range(count))
    for i in range(count - 1, 0, -1):
        seed = seed * 48271 % 2147483647
        j = seed % (i + 1)
        order[i], order[j] = order[j], order[i]
    return order[(position + offset % count) % count]


CASES = [
    # step, salt, count, offset
    (0, 0, 5, 0),
    (4, 0, 5, 0),
    (7, 17, 12, 0),
    (-1, 0, 5, 0),
    (-6, 3, 7, 0),
    (-1000003, 99, 1189, 0),
    (2245, 20260101, 442, 0),
    (2245, 20260101, 442, 3),
    (2245, 20260101, 442, -3),
    (10, -12345, 9, 0),
    (2**62, 1, 13, 0),
    (-(2**62), 1, 13, 0),
    (2**63 - 1, 2**63 - 1, 1000, 0),
    (-(2**63), -(2**63), 1000, 0),
    (123456789, -(2**40), 365, 7),
]

def cpp(value):
    if value == -(2**63):
        return "std::numeric_limits<qint64>::min()"
    if value == 2**63 - 1:
        return "std::numeric_limits<qint64>::max()"
    return f"{value}LL" if abs(value) > 2**31 else str(value)


if __name__ == "__main__":
    for step, salt, count, offset in CASES:
        print(f"        {{{cpp(step)}, {cpp(salt)}, {count}, {offset}, {shuffled_index(step, salt, count, offset)}}},")
