"""What the template writers share (tools/shopgen.py, tools/offersgen.py, tools/pointergen.py,
tools/icecreamgen.py): the
objects and components of a template as the scene reader takes them, and the
writing of a template file. Imported, not run; the writers run from the
repository root."""
import json


def rect(pos=(0, 0), size=(100, 100), stretch=False):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return r


def node(name, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def text(name, value, pos, size=(400, 60), font=40, color="#FFFFFF", active=True):
    return node(name, [rect(pos, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                         "raycastTarget": False}], active=active)


def button(name, label, pos, size, target, method, arg=None, color="#3A7BD5", font=34):
    binding = {"target": target, "method": method}
    if arg is not None:
        binding["arg"] = arg
    return node(name, [rect(pos, size), {"type": "Image", "color": color},
                       {"type": "Button", "transition": "ColorTint", "onClick": [binding]},
                       {"type": "ButtonClickAudio", "btnClickAudio": "button_click"}],
                [text("Text", label, (0, 0), size, font)])


def animator(extra=()):
    return {"type": "Animator", "updateMode": "UnscaledTime",
            "states": [{"name": "Idle", "duration": 1, "loop": True},
                       {"name": "Appear", "duration": 0.3, "next": "Idle"},
                       {"name": "Disappear", "duration": 0.15}] + list(extra)}


def prop(name, color):
    return node(name, [rect((0, 0), (40, 40)), {"type": "Image", "color": color, "raycastTarget": False}],
                active=False)


def write(name, obj):
    with open(f"assets/Templates/{name}.json", "w") as f:
        json.dump({"object": obj}, f, indent=2)
        f.write("\n")
