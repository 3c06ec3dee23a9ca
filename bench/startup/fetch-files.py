#!/usr/bin/python3
"""The plain tools' fetch of bench_startup: Python's own FTP client (ftplib).

Usage: ORDALO_FTP_PASSWORD=... fetch-files.py PORT USER FOLDER NAME...
Signs in to the FTP server on 127.0.0.1:PORT, fetches each NAME (binary,
passive) into FOLDER over one control connection and prints the milliseconds
from the connection to the sign-out on a line of its own, so that the
interpreter's own start does not count. The password comes from the
environment, so that no process list shows it.

curl is not used here: it sometimes waits 200 ms or a second before a data
connection to this server, which no other client does.
"""
import ftplib
import os
import sys
import time


def main():
    port, user, folder, names = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
    start = time.monotonic()
    ftp = ftplib.FTP()
    ftp.connect("127.0.0.1", port)
    ftp.login(user, os.environ["ORDALO_FTP_PASSWORD"])
    for name in names:
        with open(os.path.join(folder, name), "wb") as out:
            ftp.retrbinary("RETR " + name, out.write, blocksize=64 * 1024)
    ftp.quit()
    print("%.3f" % ((time.monotonic() - start) * 1000))


if __name__ == "__main__":
    main()
