#!/usr/bin/env python3
"""Rebuild every asset of the game under assets/ and the overview pictures under docs/.

    python3 tools/assets/build_all.py

Needs Debian's python3-pil, python3-numpy, python3-fonttools, lame, fonts-dseg, fonts-noto-cjk,
fonts-noto-core and fonts-dejavu-core (see scripts/packages.txt). The output is deterministic:
running it twice gives byte-identical files.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
BUILD = os.path.join(ROOT, "build", "default")
LEVELCHECK = os.path.join(BUILD, "tools", "levelcheck", "levelcheck")


def _reexec_with_system_python():
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
        import fontTools  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)
        raise


def main():
    _reexec_with_system_python()
    sys.path.insert(0, HERE)
    import contact_sheet
    import make_figures
    import make_fonts
    import make_icons
    import make_levels
    import make_sounds
    import make_sprites
    import make_ui
    import pack_atlases

    steps = [("figures", make_figures.build), ("sprites and tile sets", make_sprites.build),
             ("menu pictures", make_ui.build), ("sounds and music", make_sounds.build),
             ("fonts", make_fonts.build), ("program icons", make_icons.build), ("levels", make_levels.build),
             ("the level's atlas", pack_atlases.build),
             ("contact sheet and level overviews", contact_sheet.build)]
    for name, fn in steps:
        print("building %s ..." % name, flush=True)
        fn()
    print("checking levels ...", flush=True)
    return check_levels()


def check_levels():
    """Runs the level checker of the C++ build (tools/levelcheck) over the new maps, building it
    first in build/default when that build exists; without one it says how to make it."""
    if os.path.isdir(BUILD):
        subprocess.run(["cmake", "--build", BUILD, "--target", "levelcheck"], check=True)
    if not os.path.exists(LEVELCHECK):
        print("no level checker at %s: build it with `bash scripts/build.sh`, then run it on "
              "assets/" % LEVELCHECK, file=sys.stderr)
        return 1
    return subprocess.run([LEVELCHECK, os.path.join(ROOT, "assets")]).returncode


if __name__ == "__main__":
    sys.exit(main())
