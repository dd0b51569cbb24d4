// One include made with a library's own include root: the layer tests build it once per case.
#include PROBE_HEADER
