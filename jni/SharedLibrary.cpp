// Anchor of the shared library; the exported entry points live under Classes/startup/jni/.
