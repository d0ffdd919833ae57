#!/usr/bin/env python3
"""Converts binary PPM (P6) files to PNG, for looking at frames dumped by tests or tools.
Usage: tools/ppm2png.py frame.ppm [more.ppm ...]  (writes frame.png beside each)"""
import struct, sys, zlib

def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos+1].isspace():
            pos += 1
        if data[pos:pos+1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end+1].isspace():
            end += 1
        fields.append(data[pos:end]); pos = end
    assert fields[0] == b'P6' and int(fields[3]) == 255
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos+1:pos+1+w*h*3]

def write_png(path, w, h, rgb):
    raw = b''.join(b'\0' + rgb[y*w*3:(y+1)*w*3] for y in range(h))
    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)

for p in sys.argv[1:]:
    w, h, rgb = read_ppm(p)
    write_png(p[:-4] + '.png', w, h, rgb)
