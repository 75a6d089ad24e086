#!/usr/bin/env python3
# Writes src/host/annot/data/qv_default.sbf, the symbol-font file shipped with
# the host (format: src/host/annot/symbol_font_file.h).  Run in that folder.
import sqlite3, math, os, struct
path = 'qv_default.sbf'
if os.path.exists(path): os.remove(path)
db = sqlite3.connect(path)
db.execute('PRAGMA application_id = 1515803462')
db.execute('CREATE TABLE identity (format TEXT NOT NULL, version INTEGER NOT NULL)')
db.execute('CREATE TABLE symbol (name TEXT PRIMARY KEY, anchor_x INTEGER NOT NULL, anchor_y INTEGER NOT NULL, factor REAL NOT NULL, length REAL NOT NULL, unit REAL NOT NULL, strokes BLOB NOT NULL)')
db.execute("INSERT INTO identity VALUES ('zyhost symbol font', 1)")
def words(polys):
    out = []
    for poly in polys:
        for i, (x, y) in enumerate(poly):
            out.append((0x8000 if i else 0) | (x << 7) | y)
    return b''.join(struct.pack('<H', w) for w in out)
sq = [[(0,0),(127,0),(127,127),(0,127),(0,0)]]
tri = [[(0,0),(127,0),(64,127),(0,0)]]
cross = [[(0,64),(127,64)],[(64,0),(64,127)]]
circ = [[(int(round(63.5+63.5*math.cos(2*math.pi*k/16))), int(round(63.5+63.5*math.sin(2*math.pi*k/16)))) for k in range(17)]]
for name, polys, ax, ay in [('SQUARE', sq, 0, 0), ('TRIANGLE', tri, 0, 0), ('CROSS', cross, 0, 64), ('CIRCLE', circ, 0, 64)]:
    db.execute('INSERT INTO symbol VALUES (?,?,?,?,?,?,?)', (name, ax, ay, 1.0, 127.0, 10.0/127, words(polys)))
db.commit(); db.execute('VACUUM'); db.close()
