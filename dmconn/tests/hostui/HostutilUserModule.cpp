// A macro library that needs the host's macro utility library.
extern "C" long DomalPictureFromBitmap();
extern "C" __attribute__((visibility("default"))) long HostutilUserPicture() { return DomalPictureFromBitmap(); }
