"""Draws every image of the theme tree into resources/.

Run `python3 tools/theme-art/draw.py` after changing a picture and commit the images it writes;
the build uses the committed files and never runs this.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import banner  # noqa: E402
import controls  # noqa: E402
import emblem  # noqa: E402
import glyphs  # noqa: E402
from imagefile import ico_bytes, png_bytes  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
SKIN = os.path.join(ROOT, "themes", "default", "basic")
PUBLIC = os.path.join(ROOT, "themes", "default", "public")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(os.path.relpath(path, ROOT), len(data))


def write_png(path, canvas, alpha=True):
    write(path, png_bytes(canvas.width, canvas.height, canvas.rows(alpha), alpha))


def main():
    write_png(os.path.join(SKIN, "background.png"), banner.draw(), alpha=False)
    icon = emblem.draw()
    write(os.path.join(SKIN, "ZelvaneShareDLClient.ico"), ico_bytes(icon.width, icon.height, icon.rows()))
    # The window icon lies beside the theme tree, not in the zip.
    write_png(os.path.join(ROOT, "icon", "ZelvaneShareDLClient.png"), icon)
    for name, maker in glyphs.SKIN.items():
        write_png(os.path.join(SKIN, name), glyphs.draw(maker))
    shared = [("button", controls.main_buttons()), ("button", controls.window_close()),
              ("checkbox", controls.check_boxes()), ("bk", {"bk_shadow.png": controls.window_shadow()})]
    for folder, images in shared:
        for name, canvas in images.items():
            write_png(os.path.join(PUBLIC, folder, name), canvas)


if __name__ == "__main__":
    main()
