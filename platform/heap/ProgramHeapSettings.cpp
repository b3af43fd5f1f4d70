// The settings the heap reads at the program's start (jemalloc reads this
// symbol of the program; MALLOC_CONF in the environment still overrides
// it). Huge pages for the blocks and for the heap's own bookkeeping: opening
// a project of many small areas touches hundreds of megabytes for the
// first time, and a fault per 2 MB costs far less than one per 4 KB.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:auto";
}
