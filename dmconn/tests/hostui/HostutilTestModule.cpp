// The host's macro utility library, as far as a macro library needs it.
extern "C" __attribute__((visibility("default"))) long DomalPictureFromBitmap() { return 1; }
