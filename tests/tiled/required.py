"""What a check judged by the map editor's programs does when they are not
installed: it is skipped (exit 77, which CTest reports as skipped), unless
TESSARO_REQUIRE_TILED is set, as the full test run sets it: there their
absence is a failure, so that no judgement goes missing unnoticed."""
import os
import shutil

SKIPPED = 77
FAILED = 1


def absent(programs, packages):
    """None when every one of `programs` is on the path; otherwise says which
    are missing and returns the exit status the check ends with."""
    missing = [program for program in programs if shutil.which(program) is None]
    if not missing:
        return None
    if os.environ.get('TESSARO_REQUIRE_TILED'):
        print(f'failed: {", ".join(missing)} not installed (Debian packages {packages}), and TESSARO_REQUIRE_TILED is set')
        return FAILED
    print(f'skipped: {", ".join(missing)} not installed (Debian packages {packages})')
    return SKIPPED
