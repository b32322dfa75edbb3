#!/usr/bin/env python3
"""Compares what a Windows program showed or printed under Wine with what the Linux
build reports for the same file.

  compare_with_linux.py json LINUX.json WINE.json     two `--check FILE --json` outputs
  compare_with_linux.py labels LINUX.json LABELS.txt  the labels of the real window
                                                      (window_driver's "ID<TAB>TEXT")
  compare_with_linux.py wheel LINUX.json WINE.json    two `--fill/--trim/--build --json`

The times are left out, since no two runs take equally long: the "seconds" of every
pass and the three time cells, and of a wheel's search its "seconds" and the lines it
scored (a chain that finds the best wheel stops the later ones wherever they are). A path is compared as the file it names: Wine shows
Z:\\work\\x.txt for the Unix /work/x.txt.

The window's estimate is of every core, which each build counts for itself, so against
the window only its number of checks is compared; two JSON outputs are made on the same
--threads and compared whole.
"""

import json
import re
import sys

TIME_CELLS = {"1080", "1081", "1082"}
PATH_LABEL = "1027"
ESTIMATE_LABEL = "1084"


def unix_path(path):
    match = re.match(r"^[zZ]:(\\.*)$", path)
    return match.group(1).replace("\\", "/") if match else path


def normalised_labels(labels):
    result = {}
    for control, text in labels.items():
        if control in TIME_CELLS:
            continue
        result[control] = unix_path(text) if control == PATH_LABEL else text
    return result


def without_estimate_seconds(labels):
    labels = dict(labels)
    if ESTIMATE_LABEL in labels:
        labels[ESTIMATE_LABEL] = re.sub(r"in about .*$", "in about <seconds>", labels[ESTIMATE_LABEL])
    return labels


def normalised_check(report):
    report = dict(report)
    report["file"] = unix_path(report["file"])
    report["passes"] = [{k: v for k, v in p.items() if k != "seconds"} for p in report["passes"]]
    # sysproof-any has no window, so no labels.
    if "labels" in report:
        report["labels"] = normalised_labels(report["labels"])
    return report


def normalised_wheel(report):
    report = {k: v for k, v in report.items() if k not in ("seconds", "phaseSeconds", "candidatesScored")}
    if "file" in report:
        report["file"] = unix_path(report["file"])
    return report


def read_driver_labels(path):
    labels = {}
    with open(path, encoding="utf-8", newline="") as lines:
        for line in lines:
            line = line.rstrip("\r\n")
            control, _, text = line.partition("\t")
            labels[control] = text
    return labels


def differences(expected, actual, where=""):
    if isinstance(expected, dict) and isinstance(actual, dict):
        found = []
        for key in sorted(set(expected) | set(actual)):
            found += differences(expected.get(key, "<missing>"), actual.get(key, "<missing>"),
                                 f"{where}/{key}")
        return found
    return [] if expected == actual else [f"{where or '/'}: Linux {expected!r}, Wine {actual!r}"]


def main(argv):
    if len(argv) != 4 or argv[1] not in ("json", "labels", "wheel"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[2], encoding="utf-8") as linux_file:
        linux = json.load(linux_file)
    if argv[1] == "wheel":
        with open(argv[3], encoding="utf-8") as wine_file:
            found = differences(normalised_wheel(linux), normalised_wheel(json.load(wine_file)))
    elif argv[1] == "json":
        linux = normalised_check(linux)
        with open(argv[3], encoding="utf-8") as wine_file:
            found = differences(linux, normalised_check(json.load(wine_file)))
    else:
        linux = normalised_check(linux)
        found = differences(without_estimate_seconds(linux["labels"]),
                            without_estimate_seconds(normalised_labels(read_driver_labels(argv[3]))))
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
