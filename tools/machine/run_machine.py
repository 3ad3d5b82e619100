#!/usr/bin/env python3
"""Boots the machine host under QEMU and captures every screen it draws.

    run_machine.py --kernel flatgdi-machine.elf --cpu max --out DIR FILE...

The FILEs become the boot modules (GDI32.DLL, SCENE.DLL, LFBDRV.DLL, fonts).
The host's serial output goes to DIR/serial.log; for each SCREEN line the
screen is captured with QEMU's own screendump (over QMP, which reads the
display as the emulated card shows it) into DIR/PASS-MODE.ppm, and the host
is told over the serial port to go on. Exits 0 when the host ends with
success through isa-debug-exit, 1 otherwise.
"""
import argparse
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

# isa-debug-exit turns the status s written by the host into (s << 1) | 1.
SUCCESS_EXIT = 1


class Qmp:
    """The QEMU machine protocol over a Unix socket, one command at a time."""

    def __init__(self, path, deadline):
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(path)
                break
            except OSError:
                self.sock.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.02)
        self.file = self.sock.makefile("rwb")
        self.read_reply()  # the greeting
        self.command("qmp_capabilities")

    def read_reply(self):
        while True:
            line = self.file.readline()
            if not line:
                raise RuntimeError("QEMU closed its QMP socket")
            message = json.loads(line)
            if "event" not in message:
                return message

    def command(self, name, **arguments):
        self.file.write(json.dumps({"execute": name, "arguments": arguments}).encode() + b"\n")
        self.file.flush()
        reply = self.read_reply()
        if "error" in reply:
            raise RuntimeError(f"QMP {name}: {reply['error']}")
        return reply["return"]


def field(line, key):
    for word in line.split():
        if word.startswith(key + "="):
            return word[len(key) + 1:]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kernel", required=True)
    parser.add_argument("--cpu", default="max")
    parser.add_argument("--memory", default="32")
    parser.add_argument("--out", required=True)
    parser.add_argument("--timeout", type=float, default=300)
    parser.add_argument("modules", nargs="+")
    args = parser.parse_args()
    for module in args.modules:
        if "," in module or not os.path.isfile(module):
            sys.exit(f"run_machine: {module} is not a file QEMU can take as a module")
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)

    with tempfile.TemporaryDirectory() as scratch:
        qmp_path = os.path.join(scratch, "qmp")
        command = [
            "qemu-system-i386", "-machine", "pc", "-cpu", args.cpu, "-m", args.memory,
            "-display", "none", "-vga", "std", "-no-reboot", "-monitor", "none",
            "-serial", "stdio", "-qmp", f"unix:{qmp_path},server=on,wait=off",
            "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04",
            "-kernel", args.kernel, "-initrd", ",".join(args.modules),
        ]
        deadline = time.monotonic() + args.timeout
        qemu = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        # A machine that hangs says nothing more: the watchdog ends QEMU,
        # which ends the reads below.
        watchdog = threading.Timer(args.timeout, qemu.kill)
        watchdog.start()
        screens = 0
        try:
            qmp = Qmp(qmp_path, deadline)
            with open(os.path.join(out, "serial.log"), "w") as log:
                for raw in qemu.stdout:
                    line = raw.decode("latin-1").rstrip("\r\n")
                    log.write(line + "\n")
                    if not line.startswith(("CHARS ", "SCREEN ")):
                        print(f"{args.cpu}: {line}", flush=True)
                    if line.startswith("SCREEN "):
                        name = f"{field(line, 'pass')}-{field(line, 'mode')}.ppm"
                        qmp.command("screendump", filename=os.path.join(out, name))
                        screens += 1
                        qemu.stdin.write(b"\n")
                        qemu.stdin.flush()
            status = qemu.wait()
            if time.monotonic() > deadline:
                raise RuntimeError(f"the machine took longer than {args.timeout:g} s")
        except Exception as problem:
            qemu.kill()
            qemu.wait()
            sys.exit(f"run_machine: {problem}")
        finally:
            watchdog.cancel()
    print(f"{args.cpu}: {screens} screens captured, QEMU exit status {status}")
    return 0 if status == SUCCESS_EXIT else 1


if __name__ == "__main__":
    sys.exit(main())
