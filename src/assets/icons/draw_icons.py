#!/usr/bin/env python3
"""Draws the program's icons as SVG documents.

Every icon is line art on a 256 x 256 grid: strokes 12 units wide with round ends and round
joins. SVG renderers disagree on stroke details, so each stroke is written as its filled
outline instead: a capsule per straight segment (overlapping round ends make round joins),
annular sectors with round caps for arcs, and rings for circles. All outlines wind clockwise
(holes anticlockwise) inside one path, so the default non-zero fill rule unites them.

Run it from this folder after changing a drawing; it rewrites the .svg files.
"""
import math

HALF = 6  # half the stroke width


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pt(x, y):
    return f"{num(x)} {num(y)}"


def seg(x1, y1, x2, y2):
    """A straight stroke from (x1, y1) to (x2, y2) with round ends."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * HALF, dx / length * HALF
    # Clockwise on screen (y down) means the offset points to the left of the direction.
    if dx * ny - dy * nx < 0:
        nx, ny = -nx, -ny
    a = (x1 - nx, y1 - ny)
    b = (x2 - nx, y2 - ny)
    c = (x2 + nx, y2 + ny)
    d = (x1 + nx, y1 + ny)
    return (f"M{pt(*a)}L{pt(*b)}A{HALF} {HALF} 0 0 1 {pt(*c)}"
            f"L{pt(*d)}A{HALF} {HALF} 0 0 1 {pt(*a)}Z")


def polyline(points, closed=False):
    pairs = list(zip(points, points[1:]))
    if closed:
        pairs.append((points[-1], points[0]))
    return "".join(seg(*p, *q) for p, q in pairs)


def circle(cx, cy, r, clockwise=True):
    sweep = 1 if clockwise else 0
    return (f"M{pt(cx + r, cy)}A{num(r)} {num(r)} 0 1 {sweep} {pt(cx - r, cy)}"
            f"A{num(r)} {num(r)} 0 1 {sweep} {pt(cx + r, cy)}Z")


def dot(cx, cy, r):
    return circle(cx, cy, r)


def ring(cx, cy, r):
    return circle(cx, cy, r + HALF) + circle(cx, cy, r - HALF, clockwise=False)


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc(cx, cy, r, start, end):
    """A stroke along the circle from angle start to end (degrees, clockwise on screen)."""
    large = 1 if end - start > 180 else 0
    ro, ri = r + HALF, r - HALF
    body = (f"M{pt(*polar(cx, cy, ro, start))}A{num(ro)} {num(ro)} 0 {large} 1 "
            f"{pt(*polar(cx, cy, ro, end))}L{pt(*polar(cx, cy, ri, end))}"
            f"A{num(ri)} {num(ri)} 0 {large} 0 {pt(*polar(cx, cy, ri, start))}Z")
    return body + dot(*polar(cx, cy, r, start), HALF) + dot(*polar(cx, cy, r, end), HALF)


def rounded_rect(x, y, w, h, r, clockwise=True):
    s = 1 if clockwise else 0
    a = f"A{num(r)} {num(r)} 0 0 {s} "
    if clockwise:
        return (f"M{pt(x + r, y)}H{num(x + w - r)}{a}{pt(x + w, y + r)}V{num(y + h - r)}"
                f"{a}{pt(x + w - r, y + h)}H{num(x + r)}{a}{pt(x, y + h - r)}V{num(y + r)}"
                f"{a}{pt(x + r, y)}Z")
    return (f"M{pt(x + r, y)}{a}{pt(x, y + r)}V{num(y + h - r)}{a}{pt(x + r, y + h)}"
            f"H{num(x + w - r)}{a}{pt(x + w, y + h - r)}V{num(y + r)}{a}{pt(x + w - r, y)}Z")


def frame(x, y, w, h, r):
    """The outline of a rounded rectangle whose stroke centre runs along (x, y, w, h, r)."""
    return (rounded_rect(x - HALF, y - HALF, w + 2 * HALF, h + 2 * HALF, r + HALF)
            + rounded_rect(x + HALF, y + HALF, w - 2 * HALF, h - 2 * HALF, r - HALF, False))


def circle_intersection(c1, r1, c2, r2, upper=True):
    (x1, y1), (x2, y2) = c1, c2
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
    p = (mx + h * (y2 - y1) / d, my - h * (x2 - x1) / d)
    q = (mx - h * (y2 - y1) / d, my + h * (x2 - x1) / d)
    return min(p, q, key=lambda v: v[1]) if upper else max(p, q, key=lambda v: v[1])


def angle_of(c, p):
    return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0])) % 360


def cloud():
    left, top, right = ((84, 148), 44), ((136, 108), 60), ((180, 148), 44)
    lt = circle_intersection(left[0], left[1], top[0], top[1])
    tr = circle_intersection(top[0], top[1], right[0], right[1])
    a_lt = angle_of(left[0], lt)
    a_tl, a_tr = angle_of(top[0], lt), angle_of(top[0], tr) + 360
    a_rt = angle_of(right[0], tr)
    return (arc(*left[0], left[1], 90, a_lt) + arc(*top[0], top[1], a_tl, a_tr)
            + arc(*right[0], right[1], a_rt, 450) + seg(84, 192, 100, 192)
            + seg(164, 192, 180, 192))


def arrow_down(x, top, bottom, head):
    return seg(x, top, x, bottom) + polyline(
        [(x - head, bottom - head), (x, bottom), (x + head, bottom - head)])


def counter_clockwise():
    cx = cy = 128
    r = 80
    tip = polar(cx, cy, r, 225)
    return arc(cx, cy, r, 225, 525) + polyline(
        [(tip[0], tip[1] - 48), tip, (tip[0] + 48, tip[1])])


def house(door_top):
    return (polyline([(104, 216), (48, 216), (48, 116), (128, 44), (208, 116), (208, 216),
                      (152, 216)])
            + polyline([(104, 216), (104, door_top), (152, door_top), (152, 216)]))


def calendar_page():
    return frame(40, 48, 176, 168, 8) + seg(88, 24, 88, 64) + seg(168, 24, 168, 64) + seg(40, 88, 216, 88)


def open_folder():
    return (polyline([(32, 208), (32, 64), (88, 64), (112, 92), (200, 92), (200, 120)])
            + polyline([(32, 208), (72, 120), (240, 120), (200, 208)], closed=True))


def question(cx, top, r, stem, dot_y, dot_r):
    return arc(cx, top + r, r, 180, 450) + seg(cx, top + 2 * r, cx, stem) + dot(cx, dot_y, dot_r)


ICONS = {
    # The program's own icons.
    "house-light.svg": house(152),
    "calendar-dots-light.svg": calendar_page() + dot(128, 128, 10) + dot(172, 128, 10)
    + dot(84, 172, 10) + dot(128, 172, 10) + dot(172, 172, 10),
    "gear-light.svg": seg(64, 40, 64, 216) + seg(128, 40, 128, 216) + seg(192, 40, 192, 216)
    + seg(40, 128, 88, 128) + seg(104, 76, 152, 76) + seg(168, 184, 216, 184),
    "question-light.svg": question(128, 56, 40, 156, 196, 10),
    "arrow-left.svg": seg(216, 128, 40, 128) + polyline([(112, 56), (40, 128), (112, 200)]),
    "folder-open.svg": open_folder(),
    "cloud-arrow-down.svg": cloud() + arrow_down(132, 132, 224, 28),
    "arrow-counter-clockwise.svg": counter_clockwise(),
    # The default theme's stock icons.
    "stock-info.svg": ring(128, 128, 96) + seg(128, 120, 128, 180) + dot(128, 82, 10),
    "stock-document-save.svg": polyline([(40, 40), (176, 40), (216, 80), (216, 216), (40, 216)], True)
    + polyline([(88, 40), (88, 88), (160, 88), (160, 40)])
    + polyline([(72, 216), (72, 152), (184, 152), (184, 216)]),
    "stock-home.svg": polyline([(48, 216), (48, 116), (128, 44), (208, 116), (208, 216)], True)
    + polyline([(104, 216), (104, 160), (152, 160), (152, 216)]),
    "stock-calendar.svg": calendar_page() + seg(84, 136, 172, 136) + seg(84, 176, 172, 176),
    "stock-settings.svg": ring(128, 128, 36) + ring(128, 128, 76)
    + "".join(seg(*polar(128, 128, 82, a), *polar(128, 128, 104, a)) for a in range(0, 360, 45)),
    "stock-help.svg": ring(128, 128, 96) + question(128, 72, 24, 140, 176, 10),
    "stock-arrow-back.svg": seg(216, 128, 40, 128) + polyline([(112, 56), (40, 128), (112, 200)]),
    "stock-navigate-back.svg": polyline([(160, 48), (80, 128), (160, 208)]),
    "stock-navigate-next.svg": polyline([(96, 48), (176, 128), (96, 208)]),
    "stock-list.svg": seg(96, 64, 216, 64) + seg(96, 128, 216, 128) + seg(96, 192, 216, 192)
    + dot(52, 64, 12) + dot(52, 128, 12) + dot(52, 192, 12),
    "stock-folder.svg": polyline([(32, 208), (32, 64), (88, 64), (112, 92), (224, 92), (224, 208)], True),
    "stock-folder-open.svg": open_folder(),
    "stock-file.svg": polyline([(56, 32), (152, 32), (208, 88), (208, 224), (56, 224)], True)
    + polyline([(152, 32), (152, 88), (208, 88)]),
    "stock-cancel.svg": seg(64, 64, 192, 192) + seg(192, 64, 64, 192),
    "stock-confirm.svg": polyline([(40, 144), (96, 200), (224, 72)]),
    "stock-search.svg": ring(112, 112, 72) + seg(163, 163, 224, 224),
    "stock-menu-drop-down.svg": polyline([(64, 96), (128, 160), (192, 96)]),
    "stock-warning.svg": polyline([(128, 32), (232, 216), (24, 216)], True) + seg(128, 100, 128, 148)
    + dot(128, 184, 10),
    "stock-computer.svg": frame(32, 48, 192, 136, 16) + seg(96, 216, 160, 216),
}


def main():
    for name, path in ICONS.items():
        with open(name, "w") as out:
            out.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" '
                      f'fill="#ffffff"><path d="{path}"/></svg>\n')


if __name__ == "__main__":
    main()
