#!/usr/bin/env python3
"""Reads CTest's JUnit report: succeeds when every failed test failed only because the leak
checker's tracer crashed at exit (its output names the crash and no test or sanitizer
fault), and names them; fails when any test failed for another reason."""
import sys
import xml.etree.ElementTree as ET

TRACER = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")
FAULTS = ("[  FAILED  ]", "runtime error:", "ERROR: AddressSanitizer")


def main(report: str) -> int:
    tracer, other = [], []
    for case in ET.parse(report).iter("testcase"):
        if case.get("status") != "fail" and case.find("failure") is None:
            continue
        output = "".join(element.text or "" for element in case.iter())
        crashed = any(mark in output for mark in TRACER) and not any(fault in output for fault in FAULTS)
        (tracer if crashed else other).append(case.get("name"))
    if other:
        print(f"{len(other)} tests failed (no second run): {', '.join(other)}")
        return 1
    if not tracer:
        print("ctest failed, and no test failed in its report (see above)")
        return 1
    print(f"the leak checker's tracer crashed at exit in {len(tracer)} tests; they run once more: {', '.join(tracer)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
