#!/usr/bin/env python3
"""Writes the system files behind the README's screenshots and the renderer's load runs.

    make_systems.py OUT_DIR

sun-planets.ssi      a sun with six planets on circular orbits
black-hole-belt.ssi  a black hole with a belt of 400 asteroids and two planets
black-hole-close.ssi the same seen from near the hole, the belt's far side behind it
belt-5000.ssi        a sun in a belt of 5000 asteroids
belt-10000.ssi       the same with 10 000 asteroids

Orbits use the realistic engine's law (speed sqrt(150 * M / r) per step); the camera looks at
the centre from above the plane. Seeded, so every run writes the same files.
"""
import math
import os
import random
import sys

G = 150.0  # the realistic engine's constant


def scale_for(mass):
    return 2.0 * max(50.0 * math.log(abs(mass)), 0.6)


def look_rotation(forward, up=(0.0, 1.0, 0.0)):
    """The rotation whose local +z is `forward` and +y is as close to `up` as it can be (x, y, z, w)."""
    def norm(v):
        n = math.sqrt(sum(c * c for c in v))
        return tuple(c / n for c in v)

    def cross(a, b):
        return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])

    f = norm(forward)
    r = norm(cross(up, f))
    u = cross(f, r)
    m00, m01, m02 = r[0], u[0], f[0]
    m10, m11, m12 = r[1], u[1], f[1]
    m20, m21, m22 = r[2], u[2], f[2]
    trace = m00 + m11 + m22
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        return ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
    if m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        return (0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
    if m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        return ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
    s = math.sqrt(1.0 + m22 - m00 - m11) * 2
    return ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)


def number(value):
    return "%.7g" % value


def orbiting(rng, centre_mass, radius, mass, material, trail, tilt=0.0):
    angle = rng.uniform(0.0, 2.0 * math.pi)
    height = rng.uniform(-tilt, tilt)
    location = (math.cos(angle) * radius, height, math.sin(angle) * radius)
    v = math.sqrt(G * centre_mass / radius)
    speed = (-math.sin(angle) * v, 0.0, math.cos(angle) * v)
    return dict(location=location, speed=speed, mass=mass, material=material, trail=trail)


def asteroid(rng, centre_mass, inner, outer, trail):
    body = orbiting(rng, centre_mass, rng.uniform(inner, outer), rng.uniform(10.0, 20.0), "ASTEROID", trail,
                    tilt=0.03 * outer)
    s = scale_for(body["mass"])
    body["scale"] = tuple(s * (rng.random() + 0.2) for _ in range(3))
    return body


def write(path, bodies, camera_distance, camera_height):
    rows = ["SKYBOX_MATERIAL_ID=skybox_default", "PARAMETER_PARTICLES_COUNT=%d" % len(bodies)]
    for i, b in enumerate(bodies):
        for key, vector in (("LOCATION", b["location"]), ("VELOCITY", b["speed"]), ("SCALE", b.get("scale", (0, 0, 0)))):
            for letter, value in zip("XYZ", vector):
                rows.append("PARAMETER_PARTICLE_%s_%s_%d=%s" % (key, letter, i, number(value)))
        rows.append("PARAMETER_PARTICLE_MASS_%d=%s" % (i, number(b["mass"])))
        rows.append("PARAMETER_PARTICLE_TRAIL_TIME_%d=%s" % (i, number(b["trail"])))
        rows.append("PARAMETER_PARTICLE_MANUALLY_ADDED_%d=%s" % (i, "True" if b["material"] != "ASTEROID" else "False"))
        rows.append("PARAMETER_PARTICLE_MATERIAL_ID_%d=%s" % (i, b["material"]))
    camera = (0.0, camera_height, -camera_distance)
    rotation = look_rotation(tuple(-c for c in camera))
    rows += ["CAMERA_LOCATION_%s=%s" % (k, number(v)) for k, v in zip("XYZ", camera)]
    rows += ["CAMERA_ROTATION_%s=%s" % (k, number(v)) for k, v in zip("XYZW", rotation)]
    rows.append("REALISTIC_GRAVITY_ENGINE=True")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(rows) + "\n")


def centre(mass, material):
    return dict(location=(0.0, 0.0, 0.0), speed=(0.0, 0.0, 0.0), mass=mass, material=material, trail=15)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    sun = 2500000.0
    rng = random.Random(14)
    planets = [centre(sun, "SUN")]
    for radius, mass, look in ((4200, 300, "PLANET_2"), (5600, 1000, "texture_premium_earth"),
                               (7200, 5000, "PLANET_5"), (9000, 40000, "texture_premium_3"),
                               (11000, 100000, "PLANET_7"), (13000, 600, "texture_premium_6")):
        planets.append(orbiting(rng, sun, radius, mass, look, 15))
    write(os.path.join(out_dir, "sun-planets.ssi"), planets, 19000, 9000)

    hole = 200000000.0
    rng = random.Random(15)
    bodies = [centre(hole, "BLACK_HOLE")]
    bodies += [orbiting(rng, hole, 55000, 2000, "PLANET_3", 15), orbiting(rng, hole, 70000, 8000, "PLANET_6", 15)]
    bodies += [asteroid(rng, hole, 30000, 45000, 3) for _ in range(400)]
    write(os.path.join(out_dir, "black-hole-belt.ssi"), bodies, 62000, 34000)
    write(os.path.join(out_dir, "black-hole-close.ssi"), bodies, 14000, 1800)

    for count in (5000, 10000):
        rng = random.Random(count)
        bodies = [centre(sun, "SUN")]
        bodies += [asteroid(rng, sun, 6000, 40000, 3) for _ in range(count)]
        write(os.path.join(out_dir, "belt-%d.ssi" % count), bodies, 70000, 48000)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
