#!/bin/sh
# Draws the product's logo with ImageMagick and writes the files the program is built with:
#   banner.bmp     400 x 90 pixels, 256 colours: the banner across the top of the window
#   banner@2x.bmp  the same banner at twice the size, for screens of twice the pixel density
#   kelto2000.ico  32 x 32 and 16 x 16 pixels, each in 16 and in 256 colours
#   icons/kelto2000-N.png  the same mark for the Linux desktop's icon theme (hicolor), N x N
#                  pixels for N = 16, 32, 48 and 256, in RGBA
# The generated files are committed; run this again only after changing the drawing.
# Needs ImageMagick 6 (convert), python3 and the DejaVu fonts (fonts-dejavu-core).
set -eu
cd "$(dirname "$0")"

bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
book=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
navy='#0a246a'
sky='#a6caf0'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The banner: the caption-bar gradient of Windows 2000, the mark, the name.
convert -size 90x400 "gradient:$sky-$navy" -rotate 90 \
  -fill white -draw 'roundrectangle 16,15 75,74 10,10' \
  -font "$bold" -fill "$navy" -pointsize 34 -gravity NorthWest -annotate +22+24 'K!' \
  -fill white -pointsize 38 -annotate +92+12 'Kelto! 2000' \
  -font "$book" -pointsize 12 -annotate +95+60 'for Windows 2000 Professional' \
  +dither -colors 256 -type Palette -compress None BMP3:banner.bmp

# The same drawing at twice the size, so that a screen of twice the density shows it sharp.
convert -size 180x800 "gradient:$sky-$navy" -rotate 90 \
  -fill white -draw 'roundrectangle 32,30 150,148 20,20' \
  -font "$bold" -fill "$navy" -pointsize 68 -gravity NorthWest -annotate +44+48 'K!' \
  -fill white -pointsize 76 -annotate +184+24 'Kelto! 2000' \
  -font "$book" -pointsize 24 -annotate +190+120 'for Windows 2000 Professional' \
  +dither -colors 256 -type Palette -compress None BMP3:banner@2x.bmp

# The mark alone, drawn large and scaled down: white "K!" on a navy rounded square.
convert -size 256x256 xc:none \
  \( -size 256x256 "gradient:#3a6ea5-$navy" \) \
  \( -size 256x256 xc:black -fill white -draw 'roundrectangle 8,8 247,247 40,40' \) \
  -delete 0 -alpha off -compose CopyOpacity -composite \
  -font "$bold" -fill white -pointsize 150 -gravity center -annotate +0+4 'K!' \
  "$work/mark.png"

for size in 32 16; do
  convert "$work/mark.png" -resize "${size}x$size" "$work/mark$size.png"
  # One colour of each palette stays free for the black under the transparent corners.
  for colours in 16 256; do
    convert "$work/mark$size.png" -background "$navy" -alpha remove +dither -colors "$((colours - 1))" \
      -depth 8 "RGB:$work/colour-$size-$colours.raw"
  done
  convert "$work/mark$size.png" -alpha extract -threshold 50% -depth 8 "GRAY:$work/alpha-$size.raw"
done

# The desktop's icons, scaled from the same drawing as the Windows icon. Without dates in them,
# drawing again gives the same bytes.
mkdir -p icons
for size in 16 32 48 256; do
  convert "$work/mark.png" -resize "${size}x$size" -define png:exclude-chunks=date,time \
    -define png:color-type=6 -define png:bit-depth=8 "PNG32:icons/kelto2000-$size.png"
done

python3 pack_ico.py kelto2000.ico \
  32 16 "$work/colour-32-16.raw" "$work/alpha-32.raw" \
  32 256 "$work/colour-32-256.raw" "$work/alpha-32.raw" \
  16 16 "$work/colour-16-16.raw" "$work/alpha-16.raw" \
  16 256 "$work/colour-16-256.raw" "$work/alpha-16.raw"
