#!/usr/bin/env python3
"""scripts/check-layers over small source trees, each with the compile
commands a build would write for it."""
import json
import pathlib
import shlex
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent.parent / "check-layers"

TOP_LEVEL = '[[group]]\nname = "top level"\nroot = ""\n'

# Two layers: high includes low through its include folder.
LAYERED = {
    "low/Point.h": "#pragma once\n#include <vector>\n",
    "low/Point.cpp": "#include \"Point.h\"\n",
    "high/View.h": "#pragma once\n#include \"Point.h\"\n",
    "high/View.cpp": "#include \"View.h\"\n",
}
LOW_UNIT = ("low/Point.cpp", ["low"])
HIGH_UNIT = ("high/View.cpp", ["high", "low"])

CASES = [
    {
        "name": "layered tree passes",
        "files": LAYERED,
        "units": [LOW_UNIT, HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 0,
        "says": ["top level: no cycle"],
    },
    {
        "name": "planted include back up fails and names the file",
        "files": {**LAYERED, "low/Point.cpp": "#include \"Point.h\"\n\n#include \"View.h\"\n"},
        "units": [("low/Point.cpp", ["low", "high"]), HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["cycle between high, low", "low -> high: low/Point.cpp includes high/View.h"],
    },
    {
        "name": "quoted include finds the including file's own folder first",
        "files": {**LAYERED, "low/View.h": "#pragma once\n",
                  "low/Point.cpp": "#include \"Point.h\"\n#include \"View.h\"\n"},
        "units": [("low/Point.cpp", ["high", "low"]), HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 0,
        "says": ["top level: no cycle"],
    },
    {
        "name": "angled include skips the own folder",
        "files": {**LAYERED, "low/View.h": "#pragma once\n",
                  "low/Point.cpp": "#include \"Point.h\"\n#include <View.h>\n"},
        "units": [("low/Point.cpp", ["high", "low"]), HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["low -> high: low/Point.cpp includes high/View.h"],
    },
    {
        "name": "a header's includes are followed with the flags of the file that reached it",
        "files": {**LAYERED, "high/Ids.h": "#pragma once\n",
                  "low/Point.h": "#pragma once\n#include \"Ids.h\"\n"},
        "units": [HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["low -> high: low/Point.h includes high/Ids.h"],
    },
    {
        "name": "a generated header counts for the folder its build folder mirrors",
        "files": {**LAYERED, "build/low/generated/Ids.h": "#pragma once\n#include \"View.h\"\n",
                  "low/Point.h": "#pragma once\n#include \"Ids.h\"\n"},
        "units": [("high/View.cpp", ["high", "low", "build/low/generated"])],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["low -> high: low/generated/Ids.h includes high/View.h"],
    },
    {
        "name": "a target's generated build paths make no arrow from a shared header",
        "files": {**LAYERED, "build/high/app_paths/BuildPaths.h": "#pragma once\n",
                  "low/Point.h": "#pragma once\n#include \"BuildPaths.h\"\n"},
        "units": [("high/View.cpp", ["high", "low", "build/high/app_paths"])],
        "groups": TOP_LEVEL,
        "status": 0,
        "says": ["top level: no cycle"],
    },
    {
        "name": "a group's folders are those under its root",
        "files": {"app/shell/Frame.h": "#pragma once\n#include \"Canvas.h\"\n",
                  "app/view/Canvas.h": "#pragma once\n#include \"Frame.h\"\n",
                  "app/view/Canvas.cpp": "#include \"Canvas.h\"\n"},
        "units": [("app/view/Canvas.cpp", ["app/shell", "app/view"])],
        "groups": TOP_LEVEL + '[[group]]\nname = "app"\nroot = "app"\n',
        "status": 1,
        "says": ["top level: no cycle", "app: folders include each other", "cycle between shell, view"],
    },
    {
        "name": "a group rooted deeper counts a folder's tests as the folder",
        "files": {"lib/engine/area/Area.h": "#pragma once\n",
                  "lib/engine/area/tests/Area_test.cpp": "#include \"area/Area.h\"\n#include \"laying/Laying.h\"\n",
                  "lib/engine/laying/Laying.h": "#pragma once\n#include \"area/Area.h\"\n"},
        "units": [("lib/engine/area/tests/Area_test.cpp", ["lib/engine"])],
        "groups": TOP_LEVEL + '[[group]]\nname = "lib"\nroot = "lib"\n'
                  + '[[group]]\nname = "engine"\nroot = "lib/engine"\n',
        "status": 1,
        "says": ["lib: no cycle", "engine: folders include each other", "cycle between area, laying",
                 "area -> laying: lib/engine/area/tests/Area_test.cpp includes lib/engine/laying/Laying.h"],
    },
    {
        "name": "a known open cycle is reported without failing",
        "files": {**LAYERED, "low/Point.cpp": "#include \"View.h\"\n"},
        "units": [("low/Point.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + 'known_open_cycle = ["low", "high"]\n',
        "status": 0,
        "says": ["top level: known open cycle, not failing", "cycle between high, low"],
    },
    {
        "name": "a known open cycle that is gone fails until its line is taken off",
        "files": LAYERED,
        "units": [LOW_UNIT, HIGH_UNIT],
        "groups": TOP_LEVEL + 'known_open_cycle = ["high", "low"]\n',
        "status": 1,
        "says": ["the known open cycle between high, low is gone or changed"],
    },
]


# A folder checked against its own subfolder: the root's own files are a node.
OWN_FILES = {
    "doc/Doc.h": "#pragma once\n#include \"parts/Part.h\"\n",
    "doc/Doc.cpp": "#include \"Doc.h\"\n",
    "doc/parts/Part.h": "#pragma once\n",
    "doc/parts/Part.cpp": "#include \"parts/Part.h\"\n",
}
OWN_FILES_GROUPS = TOP_LEVEL + '[[group]]\nname = "doc"\nroot = "doc"\nown_files = "document"\n'
CASES += [
    {
        "name": "the root's own files over its subfolder pass",
        "files": OWN_FILES,
        "units": [("doc/Doc.cpp", ["doc"]), ("doc/parts/Part.cpp", ["doc"])],
        "groups": OWN_FILES_GROUPS,
        "status": 0,
        "says": ["doc: no cycle"],
    },
    {
        "name": "a subfolder's include back up to the root's own files fails",
        "files": {**OWN_FILES, "doc/parts/Part.cpp": "#include \"parts/Part.h\"\n#include \"Doc.h\"\n"},
        "units": [("doc/Doc.cpp", ["doc"]), ("doc/parts/Part.cpp", ["doc"])],
        "groups": OWN_FILES_GROUPS,
        "status": 1,
        "says": ["doc: folders include each other", "cycle between document, parts",
                 "parts -> document: doc/parts/Part.cpp includes doc/Doc.h"],
    },
    {
        "name": "without own_files the root's own files are no node",
        "files": {**OWN_FILES, "doc/parts/Part.cpp": "#include \"parts/Part.h\"\n#include \"Doc.h\"\n"},
        "units": [("doc/Doc.cpp", ["doc"]), ("doc/parts/Part.cpp", ["doc"])],
        "groups": TOP_LEVEL + '[[group]]\nname = "doc"\nroot = "doc"\n',
        "status": 0,
        "says": ["doc: no cycle"],
    },
]

# A header that only its own folder may include.
PRIVATE_POINT = '[[private]]\nheader = "low/Secret.h"\nwithin = "low"\n'
CASES += [
    {
        "name": "a private header included from its own folder passes",
        "files": {**LAYERED, "low/Secret.h": "#pragma once\n",
                  "low/Point.cpp": "#include \"Point.h\"\n#include \"Secret.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT],
        "groups": TOP_LEVEL + PRIVATE_POINT,
        "status": 0,
        "says": ["low/Secret.h: private to low"],
    },
    {
        "name": "a private header included from another folder fails and names the file",
        "files": {**LAYERED, "low/Secret.h": "#pragma once\n",
                  "high/View.cpp": "#include \"View.h\"\n#include \"Secret.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT],
        "groups": TOP_LEVEL + PRIVATE_POINT,
        "status": 1,
        "says": ["top level: no cycle", "low/Secret.h is private to low, but:",
                 "high/View.cpp includes it"],
    },
]

# A header that some files may not include, named by a pattern.
BARRED_VIEW = '[[barred]]\nheader = "high/View.h"\nfrom = ["high/Part*.cpp"]\n'
CASES += [
    {
        "name": "a barred header included by none of the files it is barred from passes",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 0,
        "says": ["high/View.h: not reached from high/Part*.cpp"],
    },
    {
        "name": "a barred header included by a file of the pattern fails and names the file",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n#include \"View.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/View.h may not be reached from high/Part*.cpp, but:", "high/PartA.cpp includes it"],
    },
    {
        "name": "a barred header reached through another header fails and names each step",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n#include \"Parts.h\"\n",
                  "high/Parts.h": "#pragma once\n#include \"Inner.h\"\n",
                  "high/Inner.h": "#pragma once\n#include \"View.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/View.h may not be reached from high/Part*.cpp, but:",
                 "high/PartA.cpp reaches it through high/Parts.h, high/Inner.h"],
    },
    {
        "name": "a barred pattern's star stays within its folder",
        "files": {**LAYERED, "high/Part/Inner.cpp": "#include \"View.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/Part/Inner.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 0,
        "says": ["high/View.h: not reached from high/Part*.cpp"],
    },
]

# Reaching a barred header by other spellings than an include of its name:
# a macro's value, a compile flag, a file of the build's own.
CASES += [
    {
        "name": "a computed include is read as the header its macro names",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n#define HEADER \"View.h\"\n#include HEADER\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/View.h may not be reached from high/Part*.cpp, but:", "high/PartA.cpp includes it"],
    },
    {
        "name": "a computed include of a macro the compile command defines is read",
        "files": {**LAYERED, "high/PartA.cpp": "#include HEADER\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"], ['-DHEADER="View.h"'])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp includes it"],
    },
    {
        "name": "a computed include of a function-like macro is read as the compiler expands it",
        "files": {**LAYERED, "high/Names.h": "#pragma once\n#define HEADER_OF(name) #name\n",
                  "high/PartA.cpp": "#include \"Names.h\"\n#include HEADER_OF(View.h)\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp includes it"],
    },
    {
        "name": "a force-included header counts as included by the source",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"], ["-include", "View.h"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp (forced by its command) includes it"],
    },
    {
        "name": "a force-included header back up a layer is an arrow of the source",
        "files": LAYERED,
        "units": [("low/Point.cpp", ["low", "high"], ["-include", "View.h"]), HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["low -> high: low/Point.cpp (forced by its command) includes high/View.h"],
    },
    {
        "name": "a header the build makes in CMakeFiles is read for the file that reached it",
        "files": {**LAYERED, "build/CMakeFiles/part.dir/Forward.h": "#pragma once\n#include \"View.h\"\n",
                  "high/PartA.cpp": "#include \"Forward.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low", "build/CMakeFiles/part.dir"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp through CMakeFiles/part.dir/Forward.h includes it"],
    },
]

class Link:
    """A symbolic link in a case's tree, to the path relative to its folder."""

    def __init__(self, target):
        self.target = target


# Spellings the compiler reads as an include of the barred header: each one
# is read as the compiler reads it, not by how it is written.
def part_including(text, folders=("high", "low"), extra=(), files=None):
    return {"files": {**LAYERED, "high/PartA.cpp": text, **(files or {})},
            "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", list(folders), list(extra))],
            "groups": TOP_LEVEL + BARRED_VIEW, "status": 1,
            "says": ["high/View.h may not be reached from high/Part*.cpp, but:"]}


CASES += [
    {"name": "a line spliced after the hash", **part_including('# \\\ninclude "View.h"\n')},
    {"name": "a line spliced within the word", **part_including('#inc\\\nlude "View.h"\n')},
    {"name": "a comment between the hash and the word", **part_including('#/**/include "View.h"\n')},
    {"name": "the digraph of the hash", **part_including('%:include "View.h"\n')},
    {"name": "a macro chosen by a condition",
     **part_including('#if 1\n#define H "View.h"\n#else\n#define H "Point.h"\n#endif\n#include H\n')},
    {"name": "a macro defined again by another header",
     **part_including('#define H "Point.h"\n#include "Names.h"\n#include H\n',
                      files={"high/Names.h": '#pragma once\n#undef H\n#define H "View.h"\n'})},
    {"name": "a forced include written joined", **part_including("", extra=["-includeView.h"])},
    {"name": "a forced include written long", **part_including("", extra=["--include=View.h"])},
    {"name": "a forced include handed to the preprocessor", **part_including("", extra=["-Wp,-include,View.h"])},
    {"name": "a forced include in a response file",
     **part_including("", extra=["@forced.rsp"], files={"build/forced.rsp": "-include View.h\n"})},
    {"name": "an angled include from a system folder",
     **part_including("#include <View.h>\n", folders=["low"], extra=["-isystem", "../high"])},
    {"name": "an angled include from a folder searched last",
     **part_including("#include <View.h>\n", folders=["low"], extra=["-idirafter", "../high"])},
    {"name": "a symbolic link to the header",
     **part_including('#include "Door.h"\n', files={"high/Door.h": Link("View.h")})},
    {
        "name": "a pattern ending in /** bars every file below its folder",
        "files": {**LAYERED, "high/parts/deep/Evil.cpp": "#include \"View.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/parts/deep/Evil.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + '[[barred]]\nheader = "high/View.h"\nfrom = ["high/Part*.cpp", "high/parts/**"]\n',
        "status": 1,
        "says": ["high/parts/deep/Evil.cpp includes it"],
    },
    {
        "name": "a unit the compiler cannot preprocess fails and shows its error",
        "files": {**LAYERED, "low/Point.cpp": "#include \"Point.h\"\n#include \"Missing.h\"\n"},
        "units": [LOW_UNIT, HIGH_UNIT],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["units the check could not read:", "  low/Point.cpp:", "Missing.h"],
    },
]

# A unity build's batch: its sources are included by their paths relative to
# it; it lies in the build folder that mirrors "low".
UNITY_BATCH = "build/low/app_batches/batch_0.cpp"
BATCH_OF_BOTH = '#include "../../../low/Point.cpp"\n#include "../../../high/View.cpp"\n'
CASES += [
    {
        "name": "the sources of a unity batch are checked",
        "files": {**LAYERED, UNITY_BATCH: BATCH_OF_BOTH,
                  "low/Point.cpp": "#include \"Point.h\"\n#include \"View.h\"\n"},
        "units": [(UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["low -> high: low/Point.cpp includes high/View.h"],
    },
    {
        "name": "an include a batched source shares with one before it is its own too",
        "files": {**LAYERED, "low/Point.cpp": "#include \"Point.h\"\n#include \"View.h\"\n",
                  UNITY_BATCH: '#include "../../../high/View.cpp"\n#include "../../../low/Point.cpp"\n'},
        "units": [(UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["low -> high: low/Point.cpp includes high/View.h"],
    },
    {
        "name": "a header forced into a batch is included by each of its sources",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n",
                  UNITY_BATCH: '#include "../../../high/PartA.cpp"\n'},
        "units": [LOW_UNIT, (UNITY_BATCH, ["high", "low"], ["-include", "View.h"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp (forced by its command) includes it",
                 "high/PartA.cpp sees it in its unity batch low/app_batches/batch_0.cpp"],
    },
    {
        "name": "a unity batch is no source of the folder it lies in",
        "files": {**LAYERED, UNITY_BATCH: BATCH_OF_BOTH},
        "units": [(UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL,
        "status": 0,
        "says": ["top level: no cycle"],
    },
    {
        "name": "a barred source batched after one that includes the header sees it",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n",
                  UNITY_BATCH: '#include "../../../high/View.cpp"\n#include "../../../high/PartA.cpp"\n'},
        "units": [LOW_UNIT, (UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp sees it in its unity batch low/app_batches/batch_0.cpp"],
    },
    {
        "name": "a barred source batched before the header's includer fails, as any batch with others does",
        "files": {**LAYERED, "high/PartA.cpp": "#include \"Point.h\"\n",
                  UNITY_BATCH: '#include "../../../high/PartA.cpp"\n#include "../../../high/View.cpp"\n'},
        "units": [LOW_UNIT, (UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["low/app_batches/batch_0.cpp batches high/PartA.cpp with sources not barred from it"],
    },
]

# What line markers cannot hide: the compiler's own list of the files it
# opened decides for a barred source alone and for a batch of barred sources;
# a unit the check cannot place, a barred source no command compiles and a
# precompiled header beside a header fail with a message.
PART_BATCH = '#include "../../../high/PartA.cpp"\n'
CMAKE_UNITY = "build/CMakeFiles/app.dir/Unity/unity_0_cxx.cxx"
CASES += [
    {
        "name": "a #line naming its batch does not hide the header from a batch of barred sources",
        "files": {**LAYERED, UNITY_BATCH: PART_BATCH,
                  "high/PartA.cpp": '#line 1 "low/app_batches/batch_0.cpp"\n#include "View.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["low/app_batches/batch_0.cpp opens it (the compiler's list of the files it opened)"],
    },
    {
        "name": "a raw string holding a line marker does not hide the header from a batch of barred sources",
        "files": {**LAYERED, UNITY_BATCH: PART_BATCH,
                  "high/PartA.cpp": 'const char* const note = R"(\n# 1 "low/app_batches/batch_0.cpp"\n)";\n'
                                    '#include "View.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["low/app_batches/batch_0.cpp opens it (the compiler's list of the files it opened)"],
    },
    {
        "name": "a #line in a barred source compiled alone fails with a message",
        "files": {**LAYERED, "high/PartA.cpp": '#line 1 "Elsewhere.cpp"\n#include "View.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["line markers name files the compiler did not open: Elsewhere.cpp",
                 "high/PartA.cpp opens it (the compiler's list of the files it opened)"],
    },
    {
        "name": "a batch of CMake's own unity build is read as a batch",
        "files": {**LAYERED, CMAKE_UNITY: '#include "../../../../high/PartA.cpp"\n',
                  "high/PartA.cpp": '#include "View.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, (CMAKE_UNITY, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp includes it", "CMakeFiles/app.dir/Unity/unity_0_cxx.cxx opens it"],
    },
    {
        "name": "a unit the check cannot place fails and names it",
        "files": {**LAYERED, "build/CMakeFiles/app.dir/Other.cxx": '#include "View.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("build/CMakeFiles/app.dir/Other.cxx", ["high", "low"])],
        "groups": TOP_LEVEL,
        "status": 1,
        "says": ["units the check could not read:", "CMakeFiles/app.dir/Other.cxx:", "cannot place it"],
    },
    {
        "name": "a barred source on disk that no command compiles fails",
        "files": {**LAYERED, "high/PartB.cpp": '#include "View.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartB.cpp is compiled by no command"],
    },
    {
        "name": "a copy of the barred header under another name stands for it",
        "files": {**LAYERED, "build/high/Door.h": LAYERED["high/View.h"],
                  "high/PartA.cpp": '#include "Door.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low", "build/high"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp opens high/Door.h, which stands for it"],
    },
    {
        "name": "a header defining the barred header's class stands for it",
        "files": {**LAYERED, "high/Door.h": "#pragma once\nclass View final : public Base {};\n",
                  "high/PartA.cpp": '#include "Door.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp opens high/Door.h, which stands for it"],
    },
    {
        "name": "a precompiled header beside a forced include fails",
        "files": {**LAYERED, "high/Shim.h": "#pragma once\n", "high/Shim.h.gch": "built elsewhere\n",
                  "high/PartA.cpp": '#include "Point.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"], ["-include", "Shim.h"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["precompiled headers the compiler would read in place of the text checked:",
                 "  high/Shim.h.gch"],
    },
]


# A copy of the barred header's class under another name of file, however
# its text is written: the part's compiled code holds the whole class, which
# its debug information shows, or names the class in its symbols.
def part_with(files, text='#include "Door.h"\nint Count(View& view) { return view.count; }\n'):
    return {"files": {**LAYERED, "high/PartA.cpp": text, **files},
            "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"])],
            "groups": TOP_LEVEL + BARRED_VIEW, "status": 1,
            "says": ["high/View.h may not be reached from high/Part*.cpp, but:"]}


COPY_BODY = "{ public: int count = 0; };\n"
HOLDS_VIEW = "high/PartA.cpp holds the whole class View (its compiled debug information)"
CASES += [
    {"name": "a copy of the class with a comment in its head",
     **part_with({"high/Door.h": "#pragma once\nclass /* same */ View final " + COPY_BODY}), "says": [HOLDS_VIEW]},
    {"name": "a copy of the class aligned in its head",
     **part_with({"high/Door.h": "#pragma once\nclass alignas(8) View " + COPY_BODY}), "says": [HOLDS_VIEW]},
    {"name": "a copy of the class named through a macro",
     **part_with({"high/Door.h": "#pragma once\n#define NAME_OF_IT View\nclass NAME_OF_IT " + COPY_BODY}),
     "says": [HOLDS_VIEW]},
    {"name": "a copy of the class whose head is split over two files",
     **part_with({"high/Door.h": '#pragma once\nclass View\n#include "DoorBody.inc"\n', "high/DoorBody.inc": COPY_BODY}),
     "says": [HOLDS_VIEW]},
    {"name": "a copy of the class without a name of its own, named by a typedef",
     **part_with({"high/Door.h": "#pragma once\ntypedef struct { int count = 0; } View;\n"}), "says": [HOLDS_VIEW]},
    {"name": "a copy of the class in a batch of barred sources",
     "files": {**LAYERED, UNITY_BATCH: PART_BATCH,
               "high/Door.h": "#pragma once\n#define NAME_OF_IT View\nstruct NAME_OF_IT " + COPY_BODY,
               "high/PartA.cpp": '#include "Door.h"\nint Count(View& view) { return view.count; }\n'},
     "units": [LOW_UNIT, HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
     "groups": TOP_LEVEL + BARRED_VIEW, "status": 1,
     "says": ["low/app_batches/batch_0.cpp holds the whole class View (its compiled debug information)"]},
    {"name": "a function taking the class declared by the part itself",
     **part_with({}, "class View;\nvoid Touch(View& view);\nvoid Hand(void* view) { Touch(*static_cast<View*>(view)); }\n"),
     "says": ["high/PartA.cpp names View in its symbols: U Touch(View&)"]},
    {"name": "a class of another name with the same members passes",
     **part_with({"high/Door.h": "#pragma once\nclass Door " + COPY_BODY},
                 '#include "Door.h"\nint Count(Door& door) { return door.count; }\n'),
     "status": 0, "says": ["high/View.h: not reached from high/Part*.cpp"]},
]

# A precompiled header the compiler would take in place of a header's text,
# wherever it searches: an earlier search folder holding only the X.gch, or
# one of the build's own folders.
PRECOMPILED = "precompiled headers the compiler would read in place of the text checked:"
CASES += [
    {
        "name": "a precompiled header in a search folder before the header's own fails",
        "files": {**LAYERED, "high/Shim.h": "#pragma once\n", "pch/Shim.h.gch": "built elsewhere\n",
                  "high/PartA.cpp": '#include "Point.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["pch", "high", "low"], ["-include", "Shim.h"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": [PRECOMPILED, "  pch/Shim.h.gch"],
    },
    {
        "name": "a precompiled header in the build's own folders forced in fails",
        "files": {**LAYERED, "build/CMakeFiles/shim.dir/Shim.h": "#pragma once\n",
                  "build/CMakeFiles/shim.dir/Shim.h.gch": "built elsewhere\n",
                  "high/PartA.cpp": '#include "Point.h"\n'},
        "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low", "build/CMakeFiles/shim.dir"],
                                        ["-include", "Shim.h"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": [PRECOMPILED, "  CMakeFiles/shim.dir/Shim.h.gch"],
    },
]

# A barred source in a batch with other sources is read and compiled by
# itself too, where no line marker of the batch can hide what it opens.
CASES += [
    {
        "name": "a #line naming its batch does not hide the header in a batch of mixed sources",
        "files": {**LAYERED, UNITY_BATCH: '#include "../../../low/Point.cpp"\n#include "../../../high/PartA.cpp"\n',
                  "high/PartA.cpp": '#line 1 "low/app_batches/batch_0.cpp"\n#include "View.h"\n'},
        "units": [HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": ["high/PartA.cpp opens it (the compiler's list of the files it opened)"],
    },
    {
        "name": "a copy of the class in a batch of mixed sources",
        "files": {**LAYERED, UNITY_BATCH: '#include "../../../low/Point.cpp"\n#include "../../../high/PartA.cpp"\n',
                  "high/Door.h": "#pragma once\n#define NAME_OF_IT View\nclass NAME_OF_IT " + COPY_BODY,
                  "high/PartA.cpp": '#include "Door.h"\nint Count(View& view) { return view.count; }\n'},
        "units": [HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
        "groups": TOP_LEVEL + BARRED_VIEW,
        "status": 1,
        "says": [HOLDS_VIEW],
    },
]

# Flags of a part's own command that a compile ignores or that hide the debug
# information: the check's runs read the part as the compile does.
NEAR_COPY = {"high/Door.h": "#pragma once\n#define NAME_OF_IT View\nclass NAME_OF_IT " + COPY_BODY}
USES_COPY = '#include "Door.h"\nextern "C" int PartCount(View* view) { return view->count; }\n'


def part_flagged(extra):
    return {"files": {**LAYERED, **NEAR_COPY, "high/PartA.cpp": USES_COPY},
            "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"], extra)],
            "groups": TOP_LEVEL + BARRED_VIEW, "status": 1, "says": [HOLDS_VIEW]}


UP_A_LAYER = {**LAYERED, "low/Point.cpp": '#include "Point.h"\n#include "View.h"\n'}
CASES += [
    {"name": "macros only, asked of the preprocessor", **part_flagged(["-dM"])},
    {"name": "macros only, handed on by -Wp", **part_flagged(["-Wp,-dM"])},
    {"name": "macros only, handed on by -Xpreprocessor", **part_flagged(["-Xpreprocessor", "-dM"])},
    {"name": "link-time objects", **part_flagged(["-flto"])},
    {"name": "link-time objects made in parallel", **part_flagged(["-flto=auto"])},
    {"name": "an include back up a layer with macros only asked",
     "files": UP_A_LAYER, "units": [("low/Point.cpp", ["low", "high"], ["-dM"]), HIGH_UNIT], "groups": TOP_LEVEL,
     "status": 1, "says": ["low -> high: low/Point.cpp includes high/View.h"]},
    {"name": "an include back up a layer without line markers",
     "files": UP_A_LAYER, "units": [("low/Point.cpp", ["low", "high"], ["-P"]), HIGH_UNIT], "groups": TOP_LEVEL,
     "status": 1, "says": ["low -> high: low/Point.cpp includes high/View.h"]},
]


# Every ending the compiler or CMake takes as C or C++ names a source: one on
# disk that no command compiles, or one batched with its copy of the class.
BARRED_PARTS = '[[barred]]\nheader = "high/View.h"\nfrom = ["high/Part*"]\n'
CASES += [
    {"name": f"a barred source ending {ending} that no command compiles fails",
     "files": {**LAYERED, f"high/PartB{ending}": '#include "View.h"\n'},
     "units": [LOW_UNIT, HIGH_UNIT], "groups": TOP_LEVEL + BARRED_PARTS,
     "status": 1, "says": [f"high/PartB{ending} is compiled by no command"]}
    for ending in (".C", ".CC", ".cp", ".CPP", ".c++", ".cppm", ".ixx", ".mpp")
] + [
    {"name": "a copy of the class in a batch of barred sources ending .c++",
     "files": {**LAYERED, **NEAR_COPY, UNITY_BATCH: '#include "../../../high/PartA.c++"\n',
               "high/PartA.c++": USES_COPY},
     "units": [LOW_UNIT, HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
     "groups": TOP_LEVEL + BARRED_PARTS, "status": 1,
     "says": ["low/app_batches/batch_0.cpp holds the whole class View (its compiled debug information)"]},
]


# The build's own precompiled header is excepted where its unit puts it and
# as a plain file there only: a link to it elsewhere, or a link in its place,
# is what the compiler would take in place of the text.
PCH_FOLDER = "build/CMakeFiles/shim.dir"
OWN_PCH = {f"{PCH_FOLDER}/cmake_pch.hxx": "#pragma once\n", f"{PCH_FOLDER}/cmake_pch.hxx.cxx": "/* generated */\n"}
PCH_UNIT = (f"{PCH_FOLDER}/cmake_pch.hxx.cxx", ["high", "low"])
FORCES_SHIM = ("high/PartA.cpp", ["high", "low"], ["-include", "Shim.h"])
CASES += [
    {"name": "a link beside a forced include to the build's own precompiled header fails",
     "files": {**LAYERED, **OWN_PCH, f"{PCH_FOLDER}/cmake_pch.hxx.gch": "built here\n", "high/Shim.h": "#pragma once\n",
               "high/Shim.h.gch": Link("../build/CMakeFiles/shim.dir/cmake_pch.hxx.gch"),
               "high/PartA.cpp": '#include "Point.h"\n'},
     "units": [LOW_UNIT, HIGH_UNIT, FORCES_SHIM, PCH_UNIT], "groups": TOP_LEVEL + BARRED_VIEW,
     "status": 1, "says": [PRECOMPILED, "  high/Shim.h.gch"]},
    {"name": "a link in the place of the build's own precompiled header fails",
     "files": {**LAYERED, **OWN_PCH, "elsewhere/made.gch": "built elsewhere\n",
               f"{PCH_FOLDER}/cmake_pch.hxx.gch": Link("../../../elsewhere/made.gch"),
               "high/PartA.cpp": '#include "Point.h"\n'},
     "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"], ["-include", "cmake_pch.hxx", "-I", "CMakeFiles/shim.dir"]),
               PCH_UNIT], "groups": TOP_LEVEL + BARRED_VIEW,
     "status": 1, "says": [PRECOMPILED, "  CMakeFiles/shim.dir/cmake_pch.hxx.gch"]},
    {"name": "the build's own precompiled header where its unit puts it passes",
     "files": {**LAYERED, **OWN_PCH, f"{PCH_FOLDER}/cmake_pch.hxx.gch": "built here\n",
               "high/PartA.cpp": '#include "Point.h"\n'},
     "units": [LOW_UNIT, HIGH_UNIT, ("high/PartA.cpp", ["high", "low"], ["-include", "cmake_pch.hxx", "-I", "CMakeFiles/shim.dir"]),
               PCH_UNIT], "groups": TOP_LEVEL + BARRED_VIEW,
     "status": 0, "says": ["high/View.h: not reached from high/Part*.cpp"]},
]


# A part's header holds a template its owner's unit makes with the class: the
# part's code then holds the class, though no part unit compiles it.
PART_TEMPLATE = ('#pragma once\nstruct PartCount {\n'
                 '  template <class Doc> explicit PartCount(Doc& doc) { auto bump = [&doc] { ++doc.count; }; bump(); }\n'
                 '};\n')
OWNER_WITH_PART = {**LAYERED, "high/PartCount.h": PART_TEMPLATE,
                   "high/View.h": "#pragma once\nclass View { public: int count = 0; };\n"}
CASES += [
    {"name": "a part's template made with the class by its owner fails",
     "files": {**OWNER_WITH_PART, "high/View.cpp": '#include "View.h"\n#include "PartCount.h"\n'
                                                   'void Bump(View& view) { PartCount part(view); }\n'},
     "units": [LOW_UNIT, HIGH_UNIT], "groups": TOP_LEVEL + BARRED_PARTS, "status": 1,
     "says": ["high/View.cpp makes a part's code with View: W PartCount::PartCount<View>(View&)"]},
    {"name": "a part's template made by its owner with another class passes",
     "files": {**OWNER_WITH_PART, "high/View.cpp": '#include "View.h"\n#include "PartCount.h"\n'
                                                   'struct Tally { int count = 0; };\n'
                                                   'void Bump(View&, Tally& tally) { PartCount part(tally); }\n'},
     "units": [LOW_UNIT, HIGH_UNIT], "groups": TOP_LEVEL + BARRED_PARTS, "status": 0,
     "says": ["high/View.h: not reached from high/Part*"]},
]


# A barred source batched with other sources fails, however it shows the
# header only when batched.
CASES += [
    {"name": "a barred source that reaches the header only when batched with other sources",
     "files": {**LAYERED, UNITY_BATCH: '#include "../../../low/Point.cpp"\n#include "../../../high/PartA.cpp"\n',
               "high/PartA.cpp": '#if __INCLUDE_LEVEL__ > 0\n#line 1 "low/app_batches/batch_0.cpp"\n'
                                 '#include "View.h"\n#endif\n'},
     "units": [HIGH_UNIT, (UNITY_BATCH, ["high", "low"])],
     "groups": TOP_LEVEL + BARRED_VIEW, "status": 1,
     "says": ["low/app_batches/batch_0.cpp batches high/PartA.cpp with sources not barred from it"]},
]


def compile_command(root, unit, folders, extra=()):
    # Both spellings of -I, as compilers accept them; extra flags as written.
    flags = [f"-I{root / folders[0]}"] + [part for folder in folders[1:] for part in ("-I", str(root / folder))]
    return {"directory": str(root / "build"), "file": str(root / unit),
            "command": shlex.join(["c++", "-isystem", "/usr/include"] + flags + list(extra) + ["-c", str(root / unit)])}


def run_check(case):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, text in case["files"].items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            if isinstance(text, Link):
                (root / path).symlink_to(text.target)
            else:
                (root / path).write_text(text, encoding="utf-8")
        (root / "build").mkdir(exist_ok=True)
        commands = root / "build" / "compile_commands.json"
        commands.write_text(json.dumps([compile_command(root, *unit) for unit in case["units"]]), encoding="utf-8")
        groups = root / "groups.toml"
        groups.write_text(case["groups"], encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECK), "--root", str(root), "--groups", str(groups),
                               str(commands)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for case in CASES:
            with self.subTest(case["name"]):
                result = run_check(case)
                self.assertEqual(result.returncode, case["status"], result.stdout + result.stderr)
                for text in case["says"]:
                    self.assertIn(text, result.stdout)


if __name__ == "__main__":
    unittest.main()
