#include <jni.h>

// The games helper hands over saved cloud data; the game keeps nothing in the cloud, so the
// data is accepted and dropped.
extern "C" JNIEXPORT void JNICALL Java_com_android_googleplayservices_GameCenter_cloudDataReceived(JNIEnv* /*env*/,
                                                                                                   jclass /*cls*/,
                                                                                                   jstring /*data*/)
{
}
