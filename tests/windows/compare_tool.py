#!/usr/bin/env python3
"""Runs the Linux tessaro-floors and the Windows tessaro-floors.exe (under
Wine) on the same table of command lines, each in its own copy of the
inputs, and requires the same exit status, the same standard output and the
same files, byte for byte. Paths in the Windows runs are given as Windows
writes them where a case says so (backslashes, a drive letter)."""
import filecmp
import os
import shutil
import subprocess
import sys
import time

# name, arguments (OUT is the case's output folder), whether the Windows run
# gets its paths with backslashes.
CASES = [
    ("floors", ["-q", "-o", "OUT", "grass.bmp", "stone.png", "wide.bmp", "tiny.bmp"], False),
    ("png and imported", ["-q", "--format", "png", "--imported", "-o", "OUT", "grass.bmp", "glass.png"], False),
    ("size and ground", ["-q", "--size", "48", "--ground", "#3a7bd5", "-o", "OUT", "stone.png", "sand.bmp"], False),
    ("transparent", ["-q", "--format", "PNG", "--ground", "transparent", "-o", "OUT", "glass.png"], False),
    ("blocks with side", ["-q", "--blocks", "--shade", "90,70", "--format", "png", "-o", "OUT",
                          "grass.bmp", "grass_side.bmp", "sand.bmp"], False),
    ("slice", ["-q", "--slice", "16x16+2", "-o", "OUT", "sheet.png"], False),
    ("non-ASCII name", ["-q", "-o", "OUT", "Straße_ÄÖÜ_日本.bmp"], False),
    ("non-ASCII side and folder", ["-q", "--blocks", "--format", "png", "-o", "OUT/Ölfässer",
                                   "Straße_ÄÖÜ_日本.bmp", "Straße_ÄÖÜ_日本_side.bmp"], False),
    ("non-ASCII tileset", ["-q", "--tileset", "Gärten", "-o", "OUT/Ölfässer", "Straße_ÄÖÜ_日本.bmp", "grass.bmp"],
     False),
    ("backslashes", ["-q", "-o", "OUT\\deeper", "maps\\..\\grass.bmp", "Straße_ÄÖÜ_日本.bmp"], True),
    ("tileset", ["-q", "--tileset", "room", "-o", "OUT", "grass.bmp", "stone.png", "glass.png"], False),
    ("tileset json blocks", ["-q", "--tileset", "room", "--tiled-format", "json", "--blocks", "-o", "OUT",
                             "grass.bmp", "sand.bmp"], False),
    ("terrains", ["-q", "--tileset", "coast", "--terrains", "-o", "OUT", "sand.bmp", "water.bmp", "grass.bmp"],
     False),
    ("map xml", ["-q", "-o", "OUT", "maps/field.tmx"], False),
    ("map of non-ASCII names", ["-q", "-o", "OUT/Ölfässer", "maps/Feld_ä.tmx"], False),
    ("map json to xml", ["-q", "--tiled-format", "xml", "-o", "OUT", "maps/yard.tmj"], False),
    ("map sized", ["-q", "--size", "24", "-o", "OUT", "maps/field.tmx", "maps/yard.tmj"], False),
    ("replacing files beside the input", ["-q", "grass.bmp", "sand.bmp"], False),
    ("bad inputs", ["-q", "-o", "OUT", "notes.bmp", "empty.bmp", "missing.bmp", "grass.bmp"], False),
    ("allow short", ["-q", "--allow-short", "-o", "OUT", "empty.bmp"], False),
    ("usage error", ["--size", "33", "grass.bmp"], False),
    ("jobs one", ["-q", "-j", "1", "-o", "OUT", "grass.bmp", "sand.bmp", "water.bmp"], False),
    ("summary line", ["-o", "OUT", "grass.bmp", "sand.bmp"], False),
]


def run(command, folder, env=None):
    done = subprocess.run(command, cwd=folder, capture_output=True, env=env, timeout=120)
    return done.returncode, done.stdout.replace(b"\r\n", b"\n"), done.stderr.replace(b"\r\n", b"\n")


def differences(left, right):
    """Files that differ or are only on one side, relative to the folders."""
    found = []
    comparison = filecmp.dircmp(left, right)
    stack = [("", comparison)]
    while stack:
        prefix, node = stack.pop()
        found += [f"only on Linux: {prefix}{name}" for name in node.left_only]
        found += [f"only on Windows: {prefix}{name}" for name in node.right_only]
        for name in node.common_files:
            if not filecmp.cmp(os.path.join(node.left, name), os.path.join(node.right, name), shallow=False):
                found.append(f"differs: {prefix}{name}")
        stack += [(f"{prefix}{name}/", sub) for name, sub in node.subdirs.items()]
    return found


def main():
    linux_tool, windows_tool, inputs, work = sys.argv[1:5]
    for tool in (linux_tool, windows_tool):
        if not os.path.isfile(tool):
            sys.exit(f"no program {tool}")
    wine_env = dict(os.environ, WINEDEBUG="-all")
    failures = 0
    for index, (name, arguments, backslashes) in enumerate(CASES):
        case = os.path.join(work, f"case{index:02}")
        linux_folder, windows_folder = f"{case}/linux", f"{case}/windows"
        shutil.copytree(inputs, linux_folder)
        shutil.copytree(inputs, windows_folder)
        linux_arguments = [a.replace("OUT", "out").replace("\\", "/") for a in arguments]
        windows_arguments = [a.replace("OUT", "out") for a in arguments]
        if not backslashes:
            windows_arguments = linux_arguments
        started = time.time()
        linux = run([linux_tool] + linux_arguments, linux_folder)
        windows = run(["wine", windows_tool] + windows_arguments, windows_folder, wine_env)
        problems = []
        if linux[0] != windows[0]:
            problems.append(f"exit status {windows[0]}, Linux {linux[0]}")
        if linux[1] != windows[1]:
            problems.append(f"standard output differs:\n{windows[1].decode(errors='replace')}\n"
                            f"--- Linux:\n{linux[1].decode(errors='replace')}")
        # The lines of failed inputs come as the inputs finish, in any order.
        if sorted(linux[2].replace(b"\\", b"/").splitlines()) != sorted(windows[2].replace(b"\\", b"/").splitlines()):
            problems.append(f"standard error differs:\n{windows[2].decode(errors='replace')}\n"
                            f"--- Linux:\n{linux[2].decode(errors='replace')}")
        problems += differences(linux_folder, windows_folder)
        written = sum(1 for folder, _, files in os.walk(linux_folder) for name in files
                      if os.path.getmtime(os.path.join(folder, name)) >= started)
        if problems:
            failures += 1
            print(f"FAIL {name}: " + "\n  ".join(problems))
        else:
            print(f"same {name}: exit {linux[0]}, {written} files written")
    print(f"{len(CASES) - failures} of {len(CASES)} command lines give the same results on Windows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
