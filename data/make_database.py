#!/usr/bin/env python3
"""Makes an empty database file from a schema script."""
import sqlite3
import sys

schema, target = sys.argv[1], sys.argv[2]
with open(schema, encoding="utf-8") as f:
    script = f.read()
con = sqlite3.connect(target)
con.executescript(script)
con.commit()
con.close()
