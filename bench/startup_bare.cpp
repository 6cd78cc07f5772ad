// The floor `bench/startup.sh` measures `talon` against: a program that does nothing, linked with
// the shared libraries `talon` loads at start (bench/CMakeLists.txt), so its time is exec, the
// dynamic loader and process exit alone.
int main() { return 0; }
