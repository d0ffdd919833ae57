#!/usr/bin/env bash
# Renders the gallery of effects: for every effect, in the demonstration program's list order and
# with its preset from that program, the whole run on the demonstration picture as an animated
# WebP (at most 48 frames: every k-th paint, k a power of two, and the last; each frame shown
# for k intervals) and a PNG strip of 5 frames (the first, the last and three evenly between).
#   render/gallery.sh RENDERER OUTPUT_DIR
# The same renderer and effects give the same files, byte for byte.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 RENDERER OUTPUT_DIR" >&2; exit 2; }
renderer=$1
out=$2
mkdir -p "$out"
total=0
for name in $("$renderer" --list-effects); do
    log=$("$renderer" --effect "$name" --preset --play --keep-frames 48 --out "$out/$name.webp")
    "$renderer" --effect "$name" --preset --play --strip 5 --out "$out/$name.png" >/dev/null
    paints=$(printf '%s\n' "$log" | wc -l)
    finished=$(printf '%s\n' "$log" | tail -n 1 | sed 's/.*finished=//')
    webp=$(stat -c %s "$out/$name.webp")
    png=$(stat -c %s "$out/$name.png")
    total=$((total + webp + png))
    printf '%-14s %5d paints%s  %7d bytes WebP  %6d bytes strip\n' "$name" "$paints" \
        "$([ "$finished" = 1 ] || echo ' (not finished)')" "$webp" "$png"
done
printf 'gallery: %d bytes in %s\n' "$total" "$out"
