#!/usr/bin/env bash
# Renders the gallery of effects: for every effect, in the demonstration program's list order and
# with its preset from that program, the whole run on the demonstration picture as an animated
# WebP (at most 48 frames: every k-th paint, k a power of two, and the last; each frame shown
# for k intervals) and a PNG strip of 5 frames (the first, the last and three evenly between).
# Then four of them as transitions from a second picture (Transition-<effect>.webp and .png),
# and three that stretch as smooth transitions (Smooth-<effect>.webp and .png: --smooth).
# Then the README's showcase, showcase.webp in the same folder: a few effects played one after
# another, each holding its last frame for a moment (put together by img2webp, package webp).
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

# Transitions: the same runs with a second picture as the backdrop (GalleryBackdrop.png, beside
# this script), from it to the demonstration picture.
backdrop=$(dirname "$0")/GalleryBackdrop.png
for name in Fade Blinds Spiral Slider; do
    "$renderer" --effect "$name" --preset --backdrop "$backdrop" --play --keep-frames 48 \
        --out "$out/Transition-$name.webp" >/dev/null
    "$renderer" --effect "$name" --preset --backdrop "$backdrop" --play --strip 5 \
        --out "$out/Transition-$name.png" >/dev/null
    printf 'transition %-8s %7d bytes WebP  %6d bytes strip\n' "$name" "$(stat -c %s "$out/Transition-$name.webp")" \
        "$(stat -c %s "$out/Transition-$name.png")"
done

# Smooth transitions: the effects that stretch the picture, with filtered stretching.
for name in Zoom Mosaic Twister; do
    "$renderer" --effect "$name" --preset --smooth --backdrop "$backdrop" --play --keep-frames 48 \
        --out "$out/Smooth-$name.webp" >/dev/null
    "$renderer" --effect "$name" --preset --smooth --backdrop "$backdrop" --play --strip 5 \
        --out "$out/Smooth-$name.png" >/dev/null
    printf 'smooth %-12s %7d bytes WebP  %6d bytes strip\n' "$name" "$(stat -c %s "$out/Smooth-$name.webp")" \
        "$(stat -c %s "$out/Smooth-$name.png")"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
frames=()
for name in Slider Blinds Iris Fade Twister Spiral CheckerBlinds Mosaic; do
    "$renderer" --effect "$name" --preset --play --keep-frames 14 --out "$scratch/$name" >/dev/null
    shown=("$scratch/$name"/frame-*.png)
    for frame in "${shown[@]:0:${#shown[@]}-1}"; do
        frames+=(-d 70 "$frame")
    done
    frames+=(-d 900 "${shown[-1]}")
done
img2webp -loop 0 -lossy -q 70 -m 6 "${frames[@]}" -o "$out/showcase.webp" >/dev/null 2>&1
printf 'showcase: %d bytes in %s\n' "$(stat -c %s "$out/showcase.webp")" "$out/showcase.webp"
