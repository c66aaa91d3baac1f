#!/usr/bin/env python3
"""Prints the colour of the top-left pixel of a screen grab as "R G B".

  screen_pixel.py GRAB.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_pixels import pixel, read_png  # noqa: E402

print(*pixel(read_png(sys.argv[1]), 0, 0))
