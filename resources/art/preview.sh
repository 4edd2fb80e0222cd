#!/usr/bin/env bash
# Contact sheet of the rendered art, for a look by eye.
#   preview.sh RESOURCES_DIR OUT.png
set -euo pipefail

res=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Buttons at double size, each strip on its own row, on the white window.
rows=()
for b in add_folder add_file show hide remove backup; do
  row=$work/row_$b.png
  if [ -e "$res/btn_${b}_off.bmp" ]; then
    convert "$res/btn_$b.bmp" "$res/btn_${b}_off.bmp" -bordercolor '#C8CED1' \
      -border 1 -bordercolor white -border 6 +append "$row"
  else
    convert "$res/btn_$b.bmp" -bordercolor '#C8CED1' -border 1 \
      -bordercolor white -border 6 "$row"
  fi
  rows+=("$row")
done
convert "${rows[@]}" -background white -gravity west -append -scale 200% "$work/buttons.png"

# Banner with the button row laid over it where the dialog puts it: the banner
# starts at client x 30, the buttons at 35, 105, 175, 245, 320 and 395 dialog
# units (52, 157, 262, 367, 480 and 592 pixels with the dialog's font).
convert "$res/banner.jpg" "$work/banner_plain.png"
convert "$res/banner.jpg" \
  \( "$res/btn_add_folder.bmp" -crop 80x64+0+0 +repage \) -geometry +22+32 -composite \
  \( "$res/btn_add_file.bmp" -crop 80x64+0+0 +repage \) -geometry +127+32 -composite \
  \( "$res/btn_show.bmp" -crop 80x64+160+0 +repage \) -geometry +232+32 -composite \
  \( "$res/btn_hide_off.bmp" -crop 80x64+0+0 +repage \) -geometry +337+32 -composite \
  \( "$res/btn_backup.bmp" -crop 80x64+0+0 +repage \) -geometry +450+32 -composite \
  \( "$res/btn_remove.bmp" -crop 80x64+80+0 +repage \) -geometry +562+32 -composite \
  "$work/banner_dialog.png"

# Small pictures at 2x and 4x, icon sizes at 1x and 4x, the cursor's sizes at 4x.
convert "$res/pic_footer_badge.bmp" "$res/pic_globe.bmp" "$res/pic_message.bmp" \
  "$res/pic_password.bmp" -bordercolor white -border 6 -background white \
  -gravity south +append -scale 200% "$work/pics.png"
ico=()
for i in 0 1 2 3; do
  convert "$res/app.ico[$i]" -background white -alpha remove -alpha off "$work/ico$i.png"
  ico+=("$work/ico$i.png")
done
convert "${ico[@]}" -bordercolor white -border 6 -background white -gravity south \
  +append "$work/ico.png"
convert "$work/ico0.png" "$work/ico1.png" -scale 400% -bordercolor white -border 8 \
  -background white -gravity south +append "$work/ico_big.png"
cursors=()
for i in 0 1 2 3; do
  convert "$res/link_hand.cur[$i]" -background '#7FA8B4' -alpha remove -alpha off \
    -scale 400% -bordercolor white -border 8 "$work/cur$i.png"
  cursors+=("$work/cur$i.png")
done
convert "${cursors[@]}" -background white -gravity south +append "$work/cur.png"
convert "$work/pics.png" "$work/ico_big.png" "$work/cur.png" -background white \
  -gravity south +append "$work/smalls.png"

convert "$work/banner_dialog.png" "$work/banner_plain.png" \
  "$res/pic_footer_band.bmp" "$work/ico.png" "$work/smalls.png" "$work/buttons.png" \
  -background white -bordercolor white -border 8 -gravity west -append \
  -bordercolor '#888888' -border 1 "$out"
echo "preview: $out"
