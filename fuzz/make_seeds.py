#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into corpus/<target>/.

The targets read their input with FuzzedDataProvider: texts and raw bytes from the front
(a text ends at a backslash followed by any other character), integers and Booleans from
the back, the last byte first. The helpers below lay out the bytes that way, so each seed
is a meaningful case. Run it again after changing a target's input layout.
Usage: make_seeds.py [RCC]  (RCC: Qt's rcc, for the sound library seeds)
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
INT32_MIN = -(2**31)


def text(s):
    """A text as ConsumeRandomLengthString reads it, with its terminator."""
    return s.encode().replace(b"\\", b"\\\\") + b"\\x"


def double(x):
    return struct.pack("<d", x)


def back(*values):
    """Bytes read from the back, one byte each, in the order the target reads them."""
    return bytes(reversed(values))


def int32s(*values):
    """ConsumeIntegral<int32_t> values, in reading order."""
    return b"".join(struct.pack("<I", v - INT32_MIN) for v in reversed(values))


def int16(v):
    return struct.pack("<H", v + 32768)


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def evaluator():
    # Reads: angle (back), constant count (back), per constant name, value, remove (back).
    plain = {
        "sum": "12*3+4/5", "functions": "log2(8)+sqr(16) mod 3^2-abs(-2.5)",
        "brackets": "-(-(1+2)*(3+4))^2", "open": "(1+2", "zero": "1/0", "unknown": "foo(3)",
        "overflow": "10^308*10", "log_base": "log32768(8)", "blanks": "\t1 +\t2 ",
    }
    seeds = {k: v.encode() + back(0, 0) for k, v in plain.items()}
    seeds["radians"] = b"sin(pi/6)+cos(0)*tan(pi/4)" + back(1, 0)
    seeds["constant"] = text("RATE") + double(0.05) + b"RATE*1000+PI" + back(0, 1, 0)
    seeds["constant_removed"] = text("Tax") + double(17) + b"tax+1" + back(0, 1, 1)
    write("fuzz_evaluator", seeds)


def number_forms():
    # Reads: locale, double, decimals, bracketed negatives, then a text to read as a number.
    cases = {"grouped": (1234567.891, 2, 0, 1, "1,234.5"), "negative": (-0.005, 2, 1, 1, "(12)"),
             "german": (-98765.4321, 4, 0, 2, "1.234,5"), "tiny": (1.5e-7, 8, 0, 0, "1E-7"),
             "huge": (1.7976931348623157e308, 0, 1, 3, "1e308"), "french": (1e15, 2, 0, 3, "1 000,5"),
             "inf": (float("inf"), 2, 0, 4, "inf")}
    write("fuzz_number_forms", {k: double(x) + t.encode() + back(loc, d, neg)
                                for k, (x, d, neg, loc, t) in cases.items()})


def value_reading():
    # Reads: speech mode (back), a digit run, a double, then the text to read.
    write("fuzz_value_reading", {
        "worked_example": text("123456789012") + double(12.5) + b"12+3.5=15.5" + back(1),
        "sign": text("100000001") + double(-5) + b"-5" + back(0),
        "yi": text("12345678901234567") + double(1e16) + b"10000000000000000*2" + back(1),
        "letters": text("0") + double(0.05) + b"a.b(7)" + back(0),
    })


def chinese_amount():
    write("fuzz_chinese_amount", {
        "yi": double(123456789.12) + b"123456789.12", "negative": double(-0.5) + b"-12345678.90",
        "limit": double(1e16) + b"100000000", "cents": double(0.07) + b"0.07",
        "zeros": double(100000000.0) + b"1000000001.00",
    })


def number_to_english():
    write("fuzz_number_to_english", {
        "cheque": double(1234.5) + b"1,234.50", "cents": double(0.07) + b"0.3333333",
        "minus": double(-1234.5) + b"-8.00", "large": double(999999999999999.0) + b"1.5E+03",
        "half": double(2.675) + b"abc",
    })


def calendar():
    write("fuzz_calendar", {
        "today": int32s(2023, 12, 21, 10, 0, 0), "leap_month": int32s(2023, 2, 1, 12, 1, 12),
        "first": int32s(1900, 1, 31, 0, 0, 0), "last": int32s(2049, 12, 31, 23, 0, 23),
        "out_of_range": int32s(2100, 13, 32, 25, 1, -1),
    })


def variant():
    # Reads: an int16 (back), a Boolean (back), then a text.
    write("fuzz_variant", {name: t.encode() + back(flag) + int16(n)
                           for name, (n, flag, t) in {
                               "padded": (5, 1, "05"), "blanks": (-1, 0, " 12 "), "half": (0, 1, "2.5"),
                               "true": (32767, 0, "True"), "min": (-32768, 1, "-32768"),
                               "words": (1, 0, "abc")}.items()})


REGISTRY = """; numbrix3 class registry
[CLSID\\{6a4b3c2d-1e0f-4a5b-9c8d-7e6f5a4b3c2d}]
Name=Lunavex Control
InprocServer=liblunavex.so
ThreadingModel=Apartment
ProgID=LUNAVEX.LunavexCtrl.1
MiscStatus=0x20181
TypeLib={1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d}
Version=1.0

[LUNAVEX.LunavexCtrl.1]
Name=Lunavex Control
CLSID={6a4b3c2d-1e0f-4a5b-9c8d-7e6f5a4b3c2d}

[TypeLib\\{1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d}\\1.0]
Name=Lunavex ActiveX Control module
Locale=0x0
Flags=2
"""


def registry_file():
    # Reads: a section name, its entry count (back) and values, a name to remove, the file.
    head = text("Extra") + text("value") + text("[ignored]")
    write("fuzz_registry_file", {
        "registry": text("CLSID\\{0}") + text("x") + text("LUNAVEX.LunavexCtrl.1") + REGISTRY.encode() + back(1),
        "comments": head + b"# only\n;comments\n\n" + back(0),
        "no_section": head + b"Name=value\n" + back(2),
        "bad_header": head + b"[open\nName=1\n" + back(3),
        "twice": head + b"[A]\nx=1\n[a]\ny=2\n" + back(0),
    })


def sound_library(rcc):
    # The first byte: 0 the file as it stands, 1 with its digest made right. Both layouts the
    # loader has known: a Qt binary resource behind a length and digest, and a directory of
    # named sounds behind a digest.
    sounds = {"start": b"RIFF\x24\x00\x00\x00WAVEfmt ", "error": b"RIFF"}
    work = tempfile.mkdtemp()
    try:
        os.makedirs(os.path.join(work, "custom"))
        for name, data in sounds.items():
            with open(os.path.join(work, "custom", name), "wb") as f:
                f.write(data)
        with open(os.path.join(work, "sounds.qrc"), "w") as f:
            f.write('<RCC><qresource prefix="/"><file>custom/start</file><file>custom/error</file></qresource></RCC>\n')
        data = subprocess.run([rcc, "--binary", "--no-compress", "--format-version", "1",
                               os.path.join(work, "sounds.qrc")], check=True, capture_output=True, cwd=work).stdout
    finally:
        shutil.rmtree(work)
    resource = b"NBX3SND1" + struct.pack("<Q", len(data)) + hashlib.sha256(data).digest() + data
    directory_size = 4 + sum(1 + len(n) + 8 for n in sounds)
    directory, waves = struct.pack("<I", len(sounds)), b""
    for name, wave in sounds.items():
        directory += bytes([len(name)]) + name.encode() + struct.pack("<II", 40 + directory_size + len(waves), len(wave))
        waves += wave
    body = directory + waves
    named = b"NBX3SND2" + hashlib.sha256(body).digest() + body
    write("fuzz_sound_library", {"resource": b"\x00" + resource, "resource_digest_made": b"\x01" + resource[:48] + data,
                                 "named": b"\x00" + named, "named_digest_made": b"\x01" + named[:8] + bytes(32) + body,
                                 "short": b"\x00" + resource[:40], "magic_only": b"\x00NBX3SND2"})


def unit_values():
    # Reads: locale, category, unit, decimals, room (back), then the typed or pasted text.
    write("fuzz_unit_values", {
        "plain": b"12.5" + back(1, 0, 1, 2, 20), "bracketed": b"(1,234.5)" + back(1, 3, 2, 2, 12),
        "exponent": b"1e3" + back(0, 5, 0, 4, 8), "temperature": b"-40" + back(1, 7, 1, 2, 20),
        "german": b"1.234,5" + back(2, 2, 3, 2, 20), "words": b"abc" + back(1, 8, 0, 2, 20),
        "full_width": "－１２．５ｅ＋３".encode() + back(4, 0, 1, 2, 20),
        "full_width_grouped": "（１，２３４．５）".encode() + back(1, 1, 0, 8, 10),
        "overflow": b"1e308" + back(1, 0, 0, 2, 20), "too_large": b"-1e999" + back(1, 6, 3, 2, 20),
        "wide_figure": b"1" + back(1, 0, 0, 32, 16), "tiny": b"-1.23456789012345e-300" + back(0, 5, 13, 14, 6),
        "pasted": b"  123456789012345678901234567890.5  " + back(1, 0, 9, 2, 24),
    })


def tape_file():
    # Version 2 keeps values; version 1 kept the texts shown, in whatever locale wrote them.
    rows = "R\t1+2\t3\t2\nR\t4*5\t20\t0\nS\t1\t23\nR\tx\\ty\\\\z\t-1.5\t8\nS\t2\toverflow\n"
    shown = "R\t1+2\t3.00\nR\t4*5\t20.00\nS\t\tSt1=23\nR\tx\\ty\\\\z\t-1.50\n"
    german = "R\t1000+234.5\t1.234,50\nR\t1500\t1.500\nS\t\tSt1=2734,5\nR\t1/3\t0,33333333\n"
    write("fuzz_tape_file", {
        "tape": ("numbrix3 tape 2\nplaces 2\nsubtotals 2\n" + rows + "end 5\n").encode(),
        "exact": b"numbrix3 tape 2\nplaces 4\nsubtotals 0\nR\t0.1+0.2\t0.30000000000000004\t4\n"
                 b"R\tbig\t1.7976931348623157e+308\t2\nR\ttiny\t5e-324\t8\nend 3\n",
        "empty": b"numbrix3 tape 2\nplaces 0\nsubtotals 0\nend 0\n",
        "cut_short": ("numbrix3 tape 2\nplaces 2\nsubtotals 2\n" + rows).encode(),
        "edge": b"numbrix3 tape 2\nplaces 2\nsubtotals 9223372036854775807\nS\t9223372036854775807\t1\nend 1\n",
        "shown": ("numbrix3 tape 1\nplaces 2\nsubtotals 1\n" + shown + "end 4\n").encode(),
        "shown_german": ("numbrix3 tape 1\nplaces 8\nsubtotals 1\n" + german + "end 4\n").encode(),
        "shown_empty": b"numbrix3 tape 1\nplaces 0\nsubtotals 0\nend 0\n",
        "bad_row": b"numbrix3 tape 1\nplaces 8\nsubtotals 0\nS\t1\t2\nend 1\n",
    })


def finance():
    # Reads: the routine (back); each input box a selector (back, 0 cancels) and a text;
    # each question a Boolean (back). Selectors and answers are all 1 here: texts and Yes.
    answers = {
        0: ["100", "6", "12", "0"], 1: ["10000", "6", "12"],
        2: ["4", "0.1", "-70000", "12000", "15000", "18000", "21000"], 3: ["10000", "6", "860.67"],
        4: ["10000", "1000", "60", "2"], 5: ["10000", "1000", "60"], 6: ["6", "20", "1000", "0"],
        7: ["10000", "6", "24"], 8: ["10000", "6", "12"], 9: ["0.1", "0.0625", "-70000", "12000", "15000", ""],
    }
    write("fuzz_finance", {"routine%d" % r: b"".join(text(a) for a in inputs) + bytes([1] * 2 * len(inputs)) + bytes([r])
                           for r, inputs in answers.items()})


def time_reply():
    # The reply's bytes, as the server sends them.
    write("fuzz_time_reply", {
        "daytime": b"\n60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) *\n",
        "leap_day": b"60368 24-02-29 23:59:59 00 0 0 50.0 UTC(NIST) *\n",
        "no_colon": b"60299 23-12-21 03-04-05\n", "bad_date": b"60299 23-02-30 03:04:05\n",
        "blanks": b"23- 1- 2  3: 4: 5", "early_colon": b":12-01-01 00:00:00",
    })


def main():
    rcc = sys.argv[1] if len(sys.argv) > 1 else "/usr/lib/qt6/libexec/rcc"
    evaluator(); number_forms(); value_reading(); chinese_amount(); number_to_english(); calendar()
    variant(); registry_file(); sound_library(rcc); unit_values(); tape_file(); finance()
    time_reply()


if __name__ == "__main__":
    main()
