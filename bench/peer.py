#!/usr/bin/env python3
"""What a user might write instead of the tool: both stages in plain Python,
with the zlib module, and no error handling to speak of.

    peer.py ROOT

Decodes every .GZ file below ROOT into the file beside it, then unpacks every
.ELIXIR archive below ROOT into the folder beside it.
"""
import os
import struct
import sys
import zlib


def files_with(root, extension):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.upper().endswith(extension):
                yield os.path.join(folder, name)


def decode_chunked(path):
    with open(path, "rb") as packed, open(os.path.splitext(path)[0], "wb") as out:
        while True:
            head = packed.read(4)
            if len(head) < 4:
                break
            (length,) = struct.unpack(">I", head)
            out.write(zlib.decompress(packed.read(length)))


def extract_archive(path):
    folder = os.path.splitext(path)[0]
    os.makedirs(folder, exist_ok=True)
    with open(path, "rb") as archive:
        _magic, _, _, _, data_offset, count, _ = struct.unpack(">4s6I", archive.read(28))
        rows = [struct.unpack(">4sI48s", archive.read(56)) for _ in range(count)]
        archive.seek(28 + data_offset)
        for _, size, name in rows:
            with open(os.path.join(folder, name.split(b"\0")[0].decode()), "wb") as out:
                out.write(archive.read(size))


def main():
    root = sys.argv[1]
    for path in files_with(root, ".GZ"):
        decode_chunked(path)
    for path in files_with(root, ".ELIXIR"):
        extract_archive(path)


if __name__ == "__main__":
    main()
