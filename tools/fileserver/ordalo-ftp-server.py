#!/usr/bin/python3
"""A read-only file server for the tests and the demo: pyftpdlib on 127.0.0.1.

Usage: ORDALO_FTP_PASSWORD=... ordalo-ftp-server ROOT USER PORT LOG [--endless NAME] [--drip NAME]
                                                  [--bursts NAME=SECONDS]
The password comes from the environment, so that no process list shows it.
PORT 0 picks a free port. Once the server listens it prints its port on a
line of its own. Every file requested (RETR) is appended to LOG, relative to
ROOT, before its transfer starts.

For the tests of a misbehaving file server: a file named with --endless is
sent as zero bytes without end, as fast as the client takes them; one named
with --drip is sent one byte every half second, without end. One named with
--bursts is sent as its own bytes, 6 KB at once, then 6 KB again every
SECONDS seconds until its end: a rate that only an average over the whole
transfer tells from an honest one. Each must be present in ROOT; the server
tells no size for it.
"""
import argparse
import logging
import os
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer


class Endless:
    """Zero bytes without end."""

    chunk = bytes(64 * 1024)

    def more(self):
        return self.chunk


class Drip:
    """One byte every half second, without end. Each connection has a thread
    of its own, so the wait holds up no other client."""

    def more(self):
        time.sleep(0.5)
        return b"x"


class Bursts:
    """The file's own bytes, a burst at once and then one every `pause`
    seconds, until the file ends."""

    size = 6 * 1024

    def __init__(self, path, pause):
        self.file = open(path, "rb")
        self.pause = pause
        self.first = True

    def more(self):
        burst = self.file.read(self.size)
        if not burst:
            self.file.close()
        elif not self.first:
            time.sleep(self.pause)
        self.first = False
        return burst


def name_and_seconds(text):
    name, _, seconds = text.rpartition("=")
    if not name:
        raise argparse.ArgumentTypeError("NAME=SECONDS expected: " + text)
    return name, float(seconds)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("user")
    parser.add_argument("port", type=int)
    parser.add_argument("log")
    parser.add_argument("--endless", action="append", default=[])
    parser.add_argument("--drip", action="append", default=[])
    parser.add_argument("--bursts", action="append", default=[], type=name_and_seconds)
    args = parser.parse_args()
    password = os.environ["ORDALO_FTP_PASSWORD"]
    root = os.path.realpath(args.root)
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, root, perm="elr")
    # name -> the producer of its bytes, made from the file's path
    hostile = {name: lambda path: Endless() for name in args.endless}
    hostile.update({name: lambda path: Drip() for name in args.drip})
    for name, pause in args.bursts:
        hostile[name] = lambda path, pause=pause: Bursts(path, pause)

    class Handler(FTPHandler):
        def ftp_SIZE(self, path):
            if os.path.relpath(path, root) in hostile:
                self.respond("502 Command not implemented.")
                return None
            return super().ftp_SIZE(path)

        def ftp_RETR(self, file):
            name = os.path.relpath(file, root)
            with open(args.log, "a", encoding="utf-8", errors="surrogateescape") as out:
                out.write(name + "\n")
            if name in hostile:
                self.push_dtp_data(hostile[name](file), isproducer=True, cmd="RETR")
                return file
            return super().ftp_RETR(file)

    Handler.authorizer = authorizer
    Handler.banner = "test file server ready"
    Handler.auth_failed_timeout = 0
    server = ThreadedFTPServer(("127.0.0.1", args.port), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
