#!/usr/bin/python3
# Prints, for each band of rows with dark pixels inside a box of a screenshot, the band's first
# and last row and the leftmost and rightmost dark column: "top bottom left right", one band a
# line, so a test can compare how wide lines of text are drawn.
# Usage: ink-lines.py SCREENSHOT X0 Y0 X1 Y1
import subprocess
import sys

path = sys.argv[1]
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True,
                      text=True).stdout.split()
width = int(size[0])
rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout


def dark(x, y):
    k = (y * width + x) * 3
    return sum(rgb[k:k + 3]) < 300


band = None
for y in range(y0, y1 + 1):
    columns = [x for x in range(x0, x1)] if y < y1 else []
    inked = [x for x in columns if dark(x, y)]
    if inked:
        if band is None:
            band = [y, y, min(inked), max(inked)]
        else:
            band[1], band[2], band[3] = y, min(band[2], min(inked)), max(band[3], max(inked))
    elif band is not None:
        print(*band)
        band = None
