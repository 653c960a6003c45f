#include <jni.h>

#include "engine/JniHelper.h"
#include "startup/GameStart.h"

// The Java runtime calls this when it loads the library, before any other entry point.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    engine::JniHelper::setJavaVM(vm);
    game::registerApplication();
    return JNI_VERSION_1_4;
}
