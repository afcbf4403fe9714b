# Thin shortcuts over the CMake presets (see CMakePresets.json).
.PHONY: all build run test test-dev test-asan test-fuzz bench clean

all: build

build:
	cmake --preset dev
	cmake --build --preset dev

run: build
	@echo "Bazvik's core is built (build/dev). The window program comes with the user interface."

test: test-dev test-asan test-fuzz

test-dev:
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# A few seconds of each libFuzzer target (clang), from its seed corpus and past findings.
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	ctest --preset fuzz

bench: build
	./build/dev/bench/prefix_lookup_bench
	./build/dev/bench/great_circle_bench

clean:
	rm -rf build
