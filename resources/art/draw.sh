#!/usr/bin/env bash
# Renders every picture the program uses from the sources in this folder
# (SVG drawings, the cursor pixel map) into resources/.
#
# The results are committed, so a Windows build never needs these tools;
# run this again after changing a source. Needs rsvg-convert (librsvg2-bin),
# ImageMagick's convert, python3 and the DejaVu fonts (fonts-dejavu-core).
#
#   resources/art/draw.sh            render everything
#   resources/art/draw.sh --preview  also write /tmp/art_preview.png
set -euo pipefail

art_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out_dir=$(cd "$art_dir/.." && pwd)
icons=$art_dir/icons

for tool in rsvg-convert convert python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "draw.sh: $tool is missing (run scripts/install-deps.sh)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---------------------------------------------------------------------------
# Colours. Every source is drawn in the active palette:
#   #0F5C6E deep teal   #1B8799 teal    #CFE8EC pale teal
#   #F29B38 amber       #E0583F coral   #F9FBFC paper (never pure white)
#   #FAFCFD halo: the cut-out ring around badges, matched to the face behind
#   #B8691A / #7A4510 dark ambers of the padlock
# Pure white (255,255,255) is kept for the area where the window shows
# through, so nothing inside a drawing may be pure white.
# ---------------------------------------------------------------------------
ink='#24404A'

# recolour MODE: reads SVG on stdin, writes it in the palette of MODE.
recolour() {
  case $1 in
    normal)
      sed -e 's/#FAFCFD/#F9FBFD/g' ;;
    hover)
      sed -e 's/#FAFCFD/#EAF5F7/g' ;;
    pressed)
      sed -e 's/#0F5C6E/#0B4856/g' -e 's/#1B8799/#156F7D/g' \
          -e 's/#CFE8EC/#B4D8DE/g' -e 's/#F29B38/#DB8527/g' \
          -e 's/#E0583F/#C6472F/g' -e 's/#F9FBFC/#F1F6F7/g' \
          -e 's/#FAFCFD/#D3E8EC/g' ;;
    off)
      sed -e 's/#0F5C6E/#80888C/g' -e 's/#1B8799/#A2A9AC/g' \
          -e 's/#CFE8EC/#DCE0E2/g' -e 's/#F29B38/#B7BCBF/g' \
          -e 's/#E0583F/#ADB2B5/g' -e 's/#F9FBFC/#F5F6F7/g' \
          -e 's/#FAFCFD/#F9FAFB/g' -e 's/#B8691A/#8E9598/g' \
          -e 's/#7A4510/#6F777A/g' ;;
    *) echo "recolour: unknown mode $1" >&2; return 1 ;;
  esac
}

# The drawing inside an icon file, without its <svg> wrapper.
icon_body() {
  sed -e '1d' -e '$d' "$icons/$1.svg"
}

# PNG with alpha -> 24-bit BMP (BITMAPINFOHEADER, no alpha, no colour table),
# flattened on the white window background.
# Pure white may only come from the transparent background: any clearly
# drawn pixel (alpha over 10%) that is pure white would vanish into the window.
to_bmp() {
  local lost
  lost=$(convert "$1" -fx 'a > 0.1 && r > 0.999 && g > 0.999 && b > 0.999' \
    -alpha off -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
  if [ "$lost" != 0 ]; then
    echo "draw.sh: $(basename "$2") has $lost pure white pixels in the drawing" >&2
    exit 1
  fi
  convert "$1" -background white -alpha remove -alpha off \
    -type TrueColor -define bmp:format=bmp3 "BMP3:$2"
}

# One 80x64 face of a button. Args: x-offset mode icon caption
face() {
  local x=$1 mode=$2 icon=$3 caption=$4
  local dx=0 bg='' text=$ink
  case $mode in
    normal) ;;
    hover)
      bg='<rect x="3.5" y="1.5" width="73" height="61" rx="9" fill="#EAF5F7" stroke="#B9DDE3"/>'
      text='#0F5C6E' ;;
    pressed)
      bg='<rect x="3.5" y="1.5" width="73" height="61" rx="9" fill="#D3E8EC" stroke="#8FC2CB"/>'
      text='#0B4856'; dx=1 ;;
    off) text='#9AA1A4' ;;
  esac
  echo "<g transform=\"translate($x 0)\">$bg"
  echo "<g transform=\"translate($((20 + dx)).8 $((2 + dx)).6) scale(0.8)\">"
  icon_body "$icon" | recolour "$mode"
  echo '</g>'
  echo "<text x=\"$((40 + dx))\" y=\"$((57 + dx))\" text-anchor=\"middle\""
  echo "  font-family=\"DejaVu Sans Condensed\" font-weight=\"bold\" font-size=\"11\""
  echo "  fill=\"$text\">$caption</text>"
  echo '</g>'
}

# A 240x64 strip: normal, pressed, hover. Args: icon caption out-name [off]
button() {
  local icon=$1 caption=$2 name=$3 off=${4:-}
  local svg=$work/$name.svg
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="64" viewBox="0 0 240 64">'
    if [ -n "$off" ]; then
      face 0 off "$icon" "$caption"
      face 80 off "$icon" "$caption"
      face 160 off "$icon" "$caption"
    else
      face 0 normal "$icon" "$caption"
      face 80 pressed "$icon" "$caption"
      face 160 hover "$icon" "$caption"
    fi
    echo '</svg>'
  } >"$svg"
  rsvg-convert -w 240 -h 64 "$svg" -o "$work/$name.png"
  to_bmp "$work/$name.png" "$out_dir/$name.bmp"
}

# A single picture from a source SVG at its own size. Args: source out-name
picture() {
  rsvg-convert "$1" -o "$work/$2.png"
  to_bmp "$work/$2.png" "$out_dir/$2.bmp"
}

# --- buttons ---------------------------------------------------------------
button folder_add "Add Folder" btn_add_folder
button file_add   "Add File"   btn_add_file
button eye        "Show"       btn_show
button eye_off    "Hide"       btn_hide
button bin        "Remove"     btn_remove
button backup     "Backup"     btn_backup
button eye        "Show"       btn_show_off   off
button eye_off    "Hide"       btn_hide_off   off
button bin        "Remove"     btn_remove_off off
button backup     "Backup"     btn_backup_off off

# --- pictures --------------------------------------------------------------
picture "$art_dir/footer_band.svg" pic_footer_band
picture "$icons/shield.svg"        pic_footer_badge
picture "$icons/globe.svg"         pic_globe
picture "$icons/info.svg"          pic_message
picture "$icons/padlock.svg"       pic_password

# --- program icon: the 16 px size has its own pixel-fitted drawing ----------
rsvg-convert -w 16 -h 16 "$icons/app16.svg" -o "$work/app16.png"
for s in 32 48 256; do
  rsvg-convert -w $s -h $s "$icons/app.svg" -o "$work/app$s.png"
done
convert "$work/app16.png" "$work/app32.png" "$work/app48.png" "$work/app256.png" \
  "$out_dir/app.ico"

# --- link cursor (written by hand: ImageMagick would store it as an icon) ---
python3 "$art_dir/make_cursor.py" "$art_dir/link_hand.txt" "$out_dir/link_hand.cur"

# --- banner: baseline JPEG with a JFIF header --------------------------------
rsvg-convert "$art_dir/banner.svg" -o "$work/banner.png"
convert "$work/banner.png" -background white -alpha remove -alpha off \
  -strip -interlace none -sampling-factor 4:2:0 -quality 92 "JPEG:$out_dir/banner.jpg"

# --- checks ----------------------------------------------------------------
python3 "$art_dir/check_art.py" "$out_dir"

if [ "${1:-}" = "--preview" ]; then
  "$art_dir/preview.sh" "$out_dir" /tmp/art_preview.png
fi
