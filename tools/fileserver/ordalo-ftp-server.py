#!/usr/bin/python3
"""A read-only file server for the tests and the demo: pyftpdlib on 127.0.0.1.

Usage: ORDALO_FTP_PASSWORD=... ordalo-ftp-server ROOT USER PORT LOG [--endless NAME] [--drip NAME]
The password comes from the environment, so that no process list shows it.
PORT 0 picks a free port. Once the server listens it prints its port on a
line of its own. Every file requested (RETR) is appended to LOG, relative to
ROOT, before its transfer starts.

For the tests of a misbehaving file server: a file named with --endless is
sent as zero bytes without end, as fast as the client takes them; one named
with --drip is sent one byte every half second, without end. Either must be
present in ROOT; the server tells no size for it.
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("user")
    parser.add_argument("port", type=int)
    parser.add_argument("log")
    parser.add_argument("--endless", action="append", default=[])
    parser.add_argument("--drip", action="append", default=[])
    args = parser.parse_args()
    password = os.environ["ORDALO_FTP_PASSWORD"]
    root = os.path.realpath(args.root)
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, root, perm="elr")
    hostile = {name: Endless for name in args.endless}
    hostile.update({name: Drip for name in args.drip})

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
                self.push_dtp_data(hostile[name](), isproducer=True, cmd="RETR")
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
