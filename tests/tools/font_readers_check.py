#!/usr/bin/python3
"""Converts X11 fonts with mkfon and has two font readers of their own,
FreeType and FontForge, read the result: every byte of each .FON must show
the glyph that FreeType reads from the original PCF for the character the
byte stands for in the font's code page (Python's own codecs), with the same
advance, and the metrics must be the PCF's with the cell grown to the ink.

usage: font_readers_check.py MKFON WORK_DIR FONT.pcf.gz[:CHARSET]...
"""
import ctypes
import os
import subprocess
import sys

import fontforge
import freetype

CODE_PAGES = {0: "cp1252", 238: "cp1250", 204: "cp1251", 161: "cp1253", 162: "cp1254", 186: "cp1257",
              177: "cp1255", 222: "cp874"}
REGISTRY_CODECS = {"ISO8859-1": "latin_1", "ISO8859-2": "iso8859_2", "ISO8859-5": "iso8859_5",
                   "ISO8859-7": "iso8859_7", "ISO8859-9": "iso8859_9", "ISO8859-13": "iso8859_13",
                   "ISO8859-15": "iso8859_15", "KOI8-R": "koi8_r", "ISO8859-8": "iso8859_8",
                   "ISO8859-11": "iso8859_11"}
REGISTRY_CHARSETS = {"ISO8859-1": 0, "ISO8859-15": 0, "ISO10646-1": 0, "ISO8859-2": 238,
                     "ISO8859-5": 204, "KOI8-R": 204, "ISO8859-7": 161, "ISO8859-9": 162,
                     "ISO8859-13": 186, "ISO8859-8": 177, "ISO8859-11": 222}


class WinFntHeader(ctypes.Structure):
    """FreeType's FT_WinFNT_HeaderRec."""
    _fields_ = [("version", ctypes.c_ushort), ("file_size", ctypes.c_ulong),
                ("copyright", ctypes.c_ubyte * 60), ("file_type", ctypes.c_ushort),
                ("nominal_point_size", ctypes.c_ushort), ("vertical_resolution", ctypes.c_ushort),
                ("horizontal_resolution", ctypes.c_ushort), ("ascent", ctypes.c_ushort),
                ("internal_leading", ctypes.c_ushort), ("external_leading", ctypes.c_ushort),
                ("italic", ctypes.c_ubyte), ("underline", ctypes.c_ubyte),
                ("strike_out", ctypes.c_ubyte), ("weight", ctypes.c_ushort),
                ("charset", ctypes.c_ubyte), ("pixel_width", ctypes.c_ushort),
                ("pixel_height", ctypes.c_ushort), ("pitch_and_family", ctypes.c_ubyte),
                ("avg_width", ctypes.c_ushort), ("max_width", ctypes.c_ushort),
                ("first_char", ctypes.c_ubyte), ("last_char", ctypes.c_ubyte),
                ("default_char", ctypes.c_ubyte), ("break_char", ctypes.c_ubyte),
                ("bytes_per_row", ctypes.c_ushort), ("device_offset", ctypes.c_ulong),
                ("face_name_offset", ctypes.c_ulong), ("bits_pointer", ctypes.c_ulong),
                ("bits_offset", ctypes.c_ulong), ("reserved", ctypes.c_ubyte),
                ("flags", ctypes.c_ulong), ("A_space", ctypes.c_ushort),
                ("B_space", ctypes.c_ushort), ("C_space", ctypes.c_ushort),
                ("color_table_offset", ctypes.c_ushort), ("reserved1", ctypes.c_ulong * 4)]


def decode(byte, codec):
    try:
        return ord(bytes([byte]).decode(codec))
    except UnicodeDecodeError:
        return None


def freetype_glyphs(face, codes=range(256)):
    """Code -> (advance, ink) with ink a set of (x, y), y counted up from the baseline."""
    face.select_size(0)
    face.set_charmap(face.charmaps[0])
    glyphs = {}
    for code in codes:
        index = face.get_char_index(code)
        if index == 0:
            continue
        face.load_glyph(index, freetype.FT_LOAD_RENDER | freetype.FT_LOAD_TARGET_MONO)
        slot = face.glyph
        bitmap = slot.bitmap
        ink = set()
        for row in range(bitmap.rows):
            for column in range(bitmap.width):
                if bitmap.buffer[row * bitmap.pitch + column // 8] & (0x80 >> (column % 8)):
                    ink.add((slot.bitmap_left + column, slot.bitmap_top - 1 - row))
        glyphs[code] = (slot.advance.x // 64, frozenset(ink))
    return glyphs


def bdf_properties(face):
    registry = ctypes.c_char_p()
    encoding = ctypes.c_char_p()
    freetype.raw.FT_Get_BDF_Charset_ID(face._FT_Face, ctypes.byref(encoding), ctypes.byref(registry))
    return registry.value.decode() + "-" + encoding.value.decode()


def reference_font(pcf, code_page):
    """FreeType's reading of the original: the glyphs of the characters of
    the code page, by Unicode value, and the cell."""
    face = freetype.Face(pcf)
    registry = bdf_properties(face)
    codec = REGISTRY_CODECS.get(registry)
    if codec is None:
        wanted = {decode(byte, code_page) for byte in range(256)} - {None}
        glyphs = freetype_glyphs(face, sorted(wanted))
    else:
        glyphs = {decode(code, codec): glyph for code, glyph in freetype_glyphs(face).items()}
    pixel_size = round(face.available_sizes[0].y_ppem / 64)
    return glyphs, face.size.ascender // 64, -face.size.descender // 64, pixel_size


def fontforge_glyphs(fon, work):
    """FontForge's reading of the .FON, written out as BDF and read back.
    (Its font-wide ascent comes from the point size, not the file, so only
    the glyphs, their advances and their places against the baseline are
    compared.)"""
    font = fontforge.open(fon)
    folder = os.path.join(work, "fontforge")
    os.makedirs(folder, exist_ok=True)
    font.generate(os.path.join(folder, "font."), bitmap_type="bdf")
    font.close()
    bdf = os.path.join(folder, os.listdir(folder)[0])
    glyphs = {}
    with open(bdf, encoding="latin-1") as lines:
        for line in lines:
            words = line.split()
            if not words:
                continue
            if words[0] == "ENCODING":
                code = int(words[1])
            elif words[0] == "DWIDTH":
                advance = int(words[1])
            elif words[0] == "BBX":
                width, height, left, bottom = map(int, words[1:5])
            elif words[0] == "BITMAP":
                ink = set()
                for row in range(height):
                    bits = int(next(lines).strip() or "0", 16)
                    digits = ((width + 7) // 8) * 8
                    for column in range(width):
                        if bits & (1 << (digits - 1 - column)):
                            ink.add((left + column, bottom + height - 1 - row))
                glyphs[code] = (advance, frozenset(ink))
    os.remove(bdf)
    return glyphs


def inside(glyph):
    advance, ink = glyph
    return advance, frozenset((x, y) for x, y in ink if 0 <= x < advance)


def check(mkfon, work, conversion):
    pcf, _, charset_arg = conversion.partition(":")
    name = os.path.basename(pcf).split(".")[0] + (f"-as-{charset_arg}" if charset_arg else "")
    bdf = os.path.join(work, name + ".bdf")
    fon = os.path.join(work, name + ".fon")
    subprocess.run(["pcf2bdf", "-o", bdf, pcf], check=True)
    extra = ["--charset", charset_arg] if charset_arg else []
    run = subprocess.run([mkfon, *extra, "-o", fon, bdf], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"mkfon failed: {run.stderr.strip()}"], name

    header = WinFntHeader()
    face = freetype.Face(fon)
    freetype.raw.FT_Get_WinFNT_Header(face._FT_Face, ctypes.byref(header))
    registry = bdf_properties(freetype.Face(pcf))
    charset = int(charset_arg) if charset_arg else REGISTRY_CHARSETS[registry]
    codec = CODE_PAGES[charset]
    reference, bdf_ascent, bdf_descent, pixel_size = reference_font(pcf, codec)
    ft_glyphs = freetype_glyphs(face)
    ff_glyphs = fontforge_glyphs(fon, work)
    faults = []
    if header.charset != charset:
        faults.append(f"charset {header.charset}, not {charset}")

    first, last = header.first_char, header.last_char
    in_font = {decode(byte, codec): byte for byte in range(first, last + 1)}
    used = [reference[value] for value in in_font if value in reference]
    ink_rows = [y for _, ink in used for _, y in ink]
    ascent = max([bdf_ascent, *[y + 1 for y in ink_rows]])
    height = ascent + max([bdf_descent, *[-y for y in ink_rows]])
    metrics = {"ascent": (header.ascent, ascent), "height": (header.pixel_height, height),
               "internal leading": (header.internal_leading, max(0, height - pixel_size))}
    advances = {advance for advance, _ in used}
    fixed = len(advances) == 1
    metrics["average width"] = (header.avg_width, advances.pop() if fixed else reference[ord("x")][0])
    metrics["variable pitch"] = (header.pitch_and_family & 1, 0 if fixed else 1)
    for what, (got, expected) in metrics.items():
        if got != expected:
            faults.append(f"{what} {got}, expected {expected}")

    missing = [f"U+{value:04X}" for byte in range(256) for value in [decode(byte, codec)]
               if value in reference and not first <= byte <= last]
    if missing:
        faults.append("characters left out: " + " ".join(missing))
    default = ft_glyphs[header.first_char + header.default_char]
    agreeing = {"FreeType": 0, "FontForge": 0}
    compared = 0
    for byte in range(first, last + 1):
        value = decode(byte, codec)
        expected = inside(reference[value]) if value in reference else default
        compared += 1
        for reader, glyphs in (("FreeType", ft_glyphs), ("FontForge", ff_glyphs)):
            if glyphs.get(byte) == expected:
                agreeing[reader] += 1
            elif len(faults) < 12:
                faults.append(f"{reader}: byte 0x{byte:02X} differs from the PCF's glyph")
    counts = ", ".join(f"{reader} {count}/{compared}" for reader, count in agreeing.items())
    return faults, f"{name}: {counts} glyphs agree; ascent {header.ascent}, height {header.pixel_height}"


def main():
    mkfon, work, *conversions = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    failed = 0
    for conversion in conversions:
        faults, summary = check(mkfon, work, conversion)
        print(summary)
        for fault in faults:
            print("  " + fault)
        failed += bool(faults)
    print(f"{len(conversions) - failed} fonts agree, {failed} differ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
