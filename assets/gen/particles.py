"""Particle systems in the Particle Designer plist format."""

BASE = dict(
    absolutePosition=False, angle=90.0, angleVariance=360.0, blendFuncSource=770, blendFuncDestination=1,
    duration=-1.0, emitterType=0, emissionRate=None,
    startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0, startColorAlpha=1.0,
    startColorVarianceRed=0.0, startColorVarianceGreen=0.0, startColorVarianceBlue=0.0, startColorVarianceAlpha=0.0,
    finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
    finishColorVarianceRed=0.0, finishColorVarianceGreen=0.0, finishColorVarianceBlue=0.0, finishColorVarianceAlpha=0.0,
    startParticleSize=24.0, startParticleSizeVariance=8.0, finishParticleSize=8.0, finishParticleSizeVariance=4.0,
    gravityx=0.0, gravityy=0.0, maxParticles=60, particleLifespan=1.0, particleLifespanVariance=0.3,
    radialAcceleration=0.0, radialAccelVariance=0.0, tangentialAcceleration=0.0, tangentialAccelVariance=0.0,
    speed=80.0, speedVariance=30.0, sourcePositionx=0.0, sourcePositiony=0.0,
    sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
    rotationStart=0.0, rotationStartVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0,
    maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0,
    rotatePerSecond=0.0, rotatePerSecondVariance=0.0, positionType=0, yCoordFlipped=1,
)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def colours(start, finish, start_alpha=1.0, finish_alpha=0.0, variance=0.0):
    s, e = rgb(start), rgb(finish)
    out = dict(startColorRed=s[0], startColorGreen=s[1], startColorBlue=s[2], startColorAlpha=start_alpha,
               finishColorRed=e[0], finishColorGreen=e[1], finishColorBlue=e[2], finishColorAlpha=finish_alpha)
    if variance:
        out.update(startColorVarianceRed=variance, startColorVarianceGreen=variance, startColorVarianceBlue=variance)
    return out


def blast(colour):
    """A short burst of blobs flying outwards and falling a little."""
    return dict(colours(colour, colour, 1.0, 0.0, 0.1), textureFileName="blob.png", duration=0.3, maxParticles=70,
                emissionRate=233.0, particleLifespan=0.7, particleLifespanVariance=0.25, speed=220.0, speedVariance=80.0,
                gravityy=-260.0, startParticleSize=30.0, startParticleSizeVariance=12.0, finishParticleSize=6.0,
                blendFuncDestination=771)


SYSTEMS = {
    "Particles/sparkles.plist": dict(
        colours("#fff7a8", "#ff8fd8", 1.0, 0.0, 0.15), textureFileName="spark.png", duration=1.0, maxParticles=50,
        emissionRate=50.0, particleLifespan=1.0, particleLifespanVariance=0.5, speed=90.0, speedVariance=40.0,
        startParticleSize=28.0, startParticleSizeVariance=10.0, finishParticleSize=4.0, rotationStart=0.0,
        rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=180.0, gravityy=-40.0),
    "Particles/greenBlast.plist": blast("#6fe04a"),
    "Particles/blueBlast.plist": blast("#4aa3ff"),
    "Particles/redBlast.plist": blast("#ff4a4a"),
    "Particles/brownBlast.plist": blast("#a0703c"),
    "Particles/beigeBlast.plist": blast("#e8d2a8"),
    "Particles/redBacteriaAura.plist": dict(
        colours("#ff3030", "#ff9a2e", 0.7, 0.0), textureFileName="blob.png", duration=-1.0, maxParticles=40,
        emissionRate=40.0, emitterType=1, maxRadius=55.0, maxRadiusVariance=8.0, minRadius=30.0,
        rotatePerSecond=120.0, rotatePerSecondVariance=30.0, particleLifespan=1.0, particleLifespanVariance=0.2,
        startParticleSize=34.0, startParticleSizeVariance=8.0, finishParticleSize=14.0, speed=0.0, speedVariance=0.0),
    "Particles/sleepParticle.plist": dict(
        colours("#dff3ff", "#ffffff", 0.9, 0.0), textureFileName="bubble.png", duration=-1.0, maxParticles=12,
        emissionRate=4.0, angle=70.0, angleVariance=20.0, speed=40.0, speedVariance=10.0, particleLifespan=2.0,
        particleLifespanVariance=0.4, startParticleSize=10.0, startParticleSizeVariance=4.0, finishParticleSize=30.0,
        finishParticleSizeVariance=6.0, tangentialAccelVariance=20.0, blendFuncDestination=771),
    "Particles/tummySparkles.plist": dict(
        colours("#ffffff", "#ffd23f", 1.0, 0.0, 0.3), textureFileName="spark.png", duration=3.0, maxParticles=200,
        emissionRate=66.0, particleLifespan=1.6, particleLifespanVariance=0.6, speed=40.0, speedVariance=30.0,
        sourcePositionVariancex=600.0, sourcePositionVariancey=330.0, startParticleSize=36.0,
        startParticleSizeVariance=14.0, finishParticleSize=6.0, rotationEnd=270.0, rotationEndVariance=90.0),
    "Particles/BacteriaHit.plist": dict(
        colours("#ffe066", "#ff5c2e", 1.0, 0.0, 0.1), textureFileName="spark.png", duration=0.25, maxParticles=40,
        emissionRate=160.0, particleLifespan=0.5, particleLifespanVariance=0.2, speed=260.0, speedVariance=60.0,
        startParticleSize=32.0, startParticleSizeVariance=10.0, finishParticleSize=4.0, rotationEnd=180.0),
    "CrossPromoX/stars.plist": dict(
        colours("#ffffff", "#fff2a8", 1.0, 0.0, 0.2), textureFileName="star.png", duration=-1.0, maxParticles=20,
        emissionRate=6.0, angle=0.0, angleVariance=20.0, speed=120.0, speedVariance=50.0, particleLifespan=2.5,
        particleLifespanVariance=0.8, sourcePositionVariancey=30.0, startParticleSize=18.0,
        startParticleSizeVariance=8.0, finishParticleSize=4.0, rotationEnd=360.0, rotationEndVariance=180.0),
}


def value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    if isinstance(v, float):
        return f"<real>{v:g}</real>"
    return f"<string>{v}</string>"


def plist(name):
    conf = dict(BASE)
    conf.update(SYSTEMS[name])
    conf["configName"] = name.rsplit("/", 1)[-1][:-6]
    if conf["emissionRate"] is None:
        conf["emissionRate"] = conf["maxParticles"] / max(conf["particleLifespan"], 0.01)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k in sorted(conf):
        v = conf[k]
        if k in ("emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"):
            v = float(v)
        lines.append(f"\t<key>{k}</key>")
        lines.append(f"\t{value(v)}")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def all_particles():
    return {name: plist(name) for name in SYSTEMS}
