#!/usr/bin/env python3
# Changes fields of a saved player record (data.dat: a serialised string holding the
# record's JSON), for pictures and hand checks: record.py DATA_DIR/data.dat '{"energy":0}'.
# A text value "now" or "now-700" is the game's time stamp of this moment (moved by
# that many seconds). The backup beside it gets the same record.
import json,sys,time,datetime
path=sys.argv[1]; changes=json.loads(sys.argv[2])
b=open(path,'rb').read()
start=b.index(b'{'); end=b.rindex(b'}')+1
rec=json.loads(b[start:end].decode())
now=(datetime.datetime.utcnow()-datetime.datetime(2000,1,1)).total_seconds()
for k,v in changes.items():
    if isinstance(v,str) and v.startswith('now'): v=now+float(v[3:] or 0)
    rec[k]=v
s=json.dumps(rec,separators=(',',':')).encode()
n=len(s); pre=bytearray()
while True:
    c=n&0x7f; n>>=7
    if n: pre.append(c|0x80)
    else: pre.append(c); break
head=b[:b.index(b'\x06\x01\x00\x00\x00')+5]
out=head+bytes(pre)+s+b'\x0b'
open(path,'wb').write(out)
for extra in ('.backup',):
    try: open(path+extra,'wb').write(out)
    except: pass
print(rec.get('energy'),rec.get('ruby'))
