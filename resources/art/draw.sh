#!/usr/bin/env bash
# Renders every picture the program uses from the sources in this folder
# (SVG drawings, the cursor pixel map) into resources/, at each display scale
# the program draws at: 100% (name.bmp), 125%, 150% and 200% (name_125.bmp,
# ...). The icon and the cursor carry their sizes in one file each.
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

# The display scales in percent; 100 is the size the drawings are made at.
scales=(100 125 150 200)

# The file name of a rendering at a scale: name.ext at 100%, name_125.ext ...
scaled_name() {
  local name=$1 scale=$2 ext=$3
  if [ "$scale" = 100 ]; then echo "$name.$ext"; else echo "${name}_$scale.$ext"; fi
}

# A strip of three faces (normal, pressed, hover), 240x64 at 100%.
# Args: icon caption out-name [off]
button() {
  local icon=$1 caption=$2 name=$3 off=${4:-}
  local svg=$work/$name.svg scale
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
  for scale in "${scales[@]}"; do
    rsvg-convert -w $((240 * scale / 100)) -h $((64 * scale / 100)) "$svg" -o "$work/$name.png"
    to_bmp "$work/$name.png" "$out_dir/$(scaled_name "$name" "$scale" bmp)"
  done
}

# A single picture from a source SVG, at its own size times each scale, or
# only at the scales given. Args: source out-name [scale...]
picture() {
  local source=$1 name=$2 scale
  shift 2
  local at=("$@")
  if [ ${#at[@]} -eq 0 ]; then at=("${scales[@]}"); fi
  for scale in "${at[@]}"; do
    rsvg-convert -z "$(zoom "$scale")" "$source" -o "$work/$name.png"
    to_bmp "$work/$name.png" "$out_dir/$(scaled_name "$name" "$scale" bmp)"
  done
}

# rsvg-convert's zoom factor for a scale: 125 -> 1.25.
zoom() {
  printf '%d.%02d' $(($1 / 100)) $(($1 % 100))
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
# The small dialogs are laid out by the dialog manager: their pictures stay at 100%.
picture "$icons/info.svg"          pic_message  100
picture "$icons/padlock.svg"       pic_password 100

# --- program icon: every small and big icon size of the four scales ---------
# The sizes up to 24 px come from their own pixel-fitted drawing.
icon_sizes=(16 20 24 32 40 48 64 256)
icon_pngs=()
for s in "${icon_sizes[@]}"; do
  if [ "$s" -le 24 ]; then source=$icons/app16.svg; else source=$icons/app.svg; fi
  rsvg-convert -w "$s" -h "$s" "$source" -o "$work/app$s.png"
  icon_pngs+=("$work/app$s.png")
done
convert "${icon_pngs[@]}" "$out_dir/app.ico"

# --- link cursor (written by hand: ImageMagick would store it as an icon) ---
# One file with the 32 px cursor at each scale.
python3 "$art_dir/make_cursor.py" "$art_dir/link_hand.txt" "$out_dir/link_hand.cur" \
  "${scales[@]}"

# --- banner: baseline JPEG with a JFIF header, at each scale ----------------
for scale in "${scales[@]}"; do
  rsvg-convert -z "$(zoom "$scale")" "$art_dir/banner.svg" -o "$work/banner.png"
  convert "$work/banner.png" -background white -alpha remove -alpha off \
    -strip -interlace none -sampling-factor 4:2:0 -quality 92 \
    "JPEG:$out_dir/$(scaled_name banner "$scale" jpg)"
done

# --- checks ----------------------------------------------------------------
python3 "$art_dir/check_art.py" "$out_dir"

if [ "${1:-}" = "--preview" ]; then
  "$art_dir/preview.sh" "$out_dir" /tmp/art_preview.png
fi
