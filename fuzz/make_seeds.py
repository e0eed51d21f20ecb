#!/usr/bin/env python3
"""Writes the fuzz targets' starting inputs under fuzz/seeds/<target>/ from the shipped
assets and a few hand-made texts. Run from anywhere; the seeds are committed."""
import json
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SEEDS = ROOT / "fuzz" / "seeds"
ASSETS = ROOT / "assets"


def nrbf(text: bytes) -> bytes:
    out = b"\x00" + struct.pack("<iiii", 1, -1, 1, 0) + b"\x06" + struct.pack("<i", 1)
    n = len(text)
    while n >= 0x80:
        out += bytes([(n & 0x7F) | 0x80])
        n >>= 7
    return out + bytes([n]) + text + b"\x0b"


def write(target: str, name: str, data: bytes) -> None:
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def asset(relative: str) -> bytes:
    return (ASSETS / relative).read_bytes()


record = (ROOT / "tests" / "data" / "golden" / "new_game_data.json").read_bytes()
compact = json.dumps(json.loads(record), separators=(",", ":")).encode()
for target in ("save_file", "event_file"):
    write(target, "new_game", nrbf(compact))
    write(target, "empty_object", nrbf(b"{}"))
    write(target, "wrong_kind", nrbf(b'{"gold":"many"}'))
write("nrbf", "text", nrbf(b'{"gold":10}'))
write("nrbf", "long", nrbf(b"x" * 200))
write("nrbf", "utf8", nrbf("caf\u00e9".encode()))

# The records target reads its first byte as the record kind, in the order of its table.
kinds = ["LevelsData/level_1_1.json", "item_config.json", "RestaurantsData/res_config_1.json",
         "player_classify_data.json", "deviceid_data.json", "version_data.json", "new_update.json",
         "shop_reward_ruby.json", "earth_data.json", "ads_reward_data.json", "extrajob_data.json"]
for index, relative in enumerate(kinds):
    write("records", pathlib.Path(relative).stem, bytes([index]) + asset(relative))

for scene in ("Demo", "Loading", "Login", "MainMenu", "Splash", "Restaurant1_1"):
    write("scene", scene, asset(f"Scenes/{scene}.json"))
write("scene", "template_copy", b'{"objects": [{"name": "Fly", "template": "RewardFlyIcon"}]}')

write("prefs", "typed", json.dumps({
    "days_played": {"t": "int", "v": 2}, "first_date": {"t": "string", "v": "851212800"},
    "volume": {"t": "float", "v": 0.5}, "big": {"t": "float", "v": "inf"}}, indent="\t").encode())
write("prefs", "bad_entry", b'{"a": {"t": "bool", "v": true}, "b": {"t": "int", "v": 1.5}}')

write("settings", "shipped", asset("settings.json"))
write("settings", "typed", b'{"screen_width": "1600", "internet_reachable": true, "seed": 9, "x": [1, {"y": 2.5}]}')

write("remote_config", "sample", (ROOT / "tests" / "services" / "remote_config_sample.json").read_bytes())
write("remote_config", "spaces", b'{"level_1_1": "  ", "showshopfull": " 1 ", "earth_data": {"rows": [1, 2]}}')
write("remote_config", "not_object", b'["showshopfull", "1"]')

for name, body in {
    "accepted": b'{"code":0,"result":{"giftType":1,"gift":{"RubyAmount":50,"GoldAmount":100,'
                b'"UnlimitedEnergyTime":30,"ItemId":[100300],"ItemAmount":[2]},"message":""}}',
    "refused": b'{"code":1,"result":{"giftType":1,"gift":{},"message":"This code has expired"}}',
    "subscription": b'{"code":0,"result":{"giftType":2,"gift":{},"message":""}}',
    "incomplete": b'{"code":0}',
    "short_amounts": b'{"code":0,"result":{"giftType":1,"gift":{"ItemId":[1,2],"ItemAmount":[1]}}}',
}.items():
    write("gift_code", name, body)
