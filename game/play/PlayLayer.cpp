// The gameplay layer's build target exists before its first class does; this empty unit keeps
// the target valid until then and can go once the layer has sources of its own.
