#!/usr/bin/python3
"""A read-only file server for the tests and the demo: pyftpdlib on 127.0.0.1.

Usage: ORDALO_FTP_PASSWORD=... ordalo-ftp-server ROOT USER PORT LOG
The password comes from the environment, so that no process list shows it.
PORT 0 picks a free port. Once the server listens it prints its port on a
line of its own. Every file requested (RETR) is appended to LOG, relative to
ROOT, before its transfer starts.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, port, log = sys.argv[1:5]
    password = os.environ["ORDALO_FTP_PASSWORD"]
    root = os.path.realpath(root)
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")

    class Handler(FTPHandler):
        def ftp_RETR(self, file):
            with open(log, "a", encoding="utf-8", errors="surrogateescape") as out:
                out.write(os.path.relpath(file, root) + "\n")
            return super().ftp_RETR(file)

    Handler.authorizer = authorizer
    Handler.banner = "test file server ready"
    Handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", int(port)), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
