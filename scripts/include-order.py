#!/usr/bin/env python3
"""Checks (or, with --fix, writes) the include order of every C++ file.

The includes at the top of a file come in blocks separated by one empty line,
in this order:
  1. the file's own header: the header named like the file, or, for a file
     without one (a window's method file, a test), the one include of its
     own folder that the file puts alone in its first block;
  2. the project's headers, "quoted": those of the file's own folder
     (no path) first, then the rest by path;
  3. the libraries' headers: Qt, GoogleTest, curl, sqlite3, libzip,
     libsodium, cpp-httplib, Google Benchmark;
  4. the standard library and the system.
Each block is sorted (case counts); a block holds one kind only.

Usage: include-order.py [--fix] <source folder>
"""

import os
import re
import sys

LIBRARY = re.compile(
    r'^<(Q|gtest/|gmock/|benchmark/|curl/|sqlite3\.h>|zip\.h>|sodium\.h>|httplib\.h>)')
SKIPPED_FOLDERS = ('.git', '.library')


def include_name(line):
    return line.split(None, 1)[1].split('//', 1)[0].strip()


def kind(name):
    if name.startswith('"'):
        return 1
    return 2 if LIBRARY.match(name) else 3


def is_own_folder(name, folder):
    path = name.strip('"')
    return '/' not in path or os.path.dirname(path) == folder


def own_header(names, first_block, stem, folder):
    """The include that is the file's own header, or None."""
    for name in names:
        if name.startswith('"') and os.path.splitext(os.path.basename(name.strip('"')))[0] == stem:
            return name
    if len(first_block) == 1 and first_block[0].startswith('"') and is_own_folder(first_block[0], folder):
        return first_block[0]
    return None


def ordered(lines, stem, folder, is_source):
    """The include region as it should be written."""
    blocks = [[]]
    for line in lines:
        if line.strip():
            blocks[-1].append(line)
        elif blocks[-1]:
            blocks.append([])
    blocks = [b for b in blocks if b]
    names = [include_name(line) for b in blocks for line in b]
    own = own_header(names, [include_name(line) for line in blocks[0]], stem, folder) if is_source else None

    groups = {0: [], 1: [], 2: [], 3: []}
    for block in blocks:
        for line in block:
            name = include_name(line)
            groups[0 if name == own else kind(name)].append(line)

    def sort_key(line):
        name = include_name(line)
        return (0 if name.startswith('"') and is_own_folder(name, folder) and '/' not in name else 1, name)

    result = []
    for key in (0, 1, 2, 3):
        if groups[key]:
            if result:
                result.append('')
            result.extend(sorted(groups[key], key=sort_key))
    return result


def include_region(lines):
    indices = [i for i, line in enumerate(lines) if line.startswith('#include')]
    if not indices:
        return None
    first, last = indices[0], indices[-1]
    if any(line.strip() and not line.startswith('#include') for line in lines[first:last + 1]):
        return 'scattered'
    return first, last + 1


def main():
    args = sys.argv[1:]
    fix = '--fix' in args
    args = [a for a in args if a != '--fix']
    if len(args) != 1:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = os.path.abspath(args[0])
    wrong = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS and not d.startswith('build'))
        for file_name in sorted(files):
            if not file_name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(folder, file_name)
            relative = os.path.relpath(path, root)
            with open(path, encoding='utf-8') as f:
                text = f.read()
            lines = text.split('\n')
            region = include_region(lines)
            if region is None:
                continue
            if region == 'scattered':
                wrong.append(f'{relative}: code between the includes')
                continue
            begin, end = region
            stem = os.path.splitext(file_name)[0]
            wanted = ordered(lines[begin:end], stem, os.path.dirname(relative), file_name.endswith('.cpp'))
            if wanted == lines[begin:end]:
                continue
            if fix:
                with open(path, 'w', encoding='utf-8') as f:
                    f.write('\n'.join(lines[:begin] + wanted + lines[end:]))
            wrong.append(relative)
    for entry in wrong:
        print(('rewrote ' if fix else 'include order: ') + entry)
    return 0 if fix or not wrong else 1


if __name__ == '__main__':
    sys.exit(main())
