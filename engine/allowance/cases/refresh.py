#!/usr/bin/env python3
"""Rewrites the "expected" result of case files from the command-line tool.

Only for a case whose figures were checked by hand (or after a deliberate change of the rules):
    engine/allowance/cases/refresh.py build/engine/allowance/velort-allowance cases/some_case.json ...
A case with "expectedError" is left alone.
"""
import json
import subprocess
import sys


def main() -> int:
    cli, files = sys.argv[1], sys.argv[2:]
    for path in files:
        with open(path, encoding="utf-8") as f:
            case = json.load(f)
        if "expectedError" in case:
            continue
        run = subprocess.run([cli, "--rules", case["rules"], "--today", case["today"]],
                             input=json.dumps(case["input"], ensure_ascii=False), capture_output=True, text=True)
        if run.returncode != 0:
            print(f"{path}: {run.stderr.strip()}", file=sys.stderr)
            return 1
        case["expected"] = json.loads(run.stdout)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(case, f, ensure_ascii=False, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
