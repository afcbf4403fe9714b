# SPDX-License-Identifier: MIT
# Thin shortcuts over the CMake presets (see CMakePresets.json).
.PHONY: all build run test check-format lint test-dev test-asan test-fuzz test-windows bench package \
	package-windows clean

all: build

build:
	cmake --preset dev
	cmake --build --preset dev

# Starts the window program on the bundled reference files. Without a desktop session it says
# so and answers prefixes typed at the terminal with bazvik-cli lookup on the same files.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): starting bazvik-cli lookup on data/ instead."; \
	  ./build/dev/tools/bazvik-cli lookup --data data; \
	else \
	  cd data && ../build/dev/ui/bazvik; \
	fi

test: check-format test-dev test-asan test-fuzz

# Every C++ file of the repository as clang-format (the repository's .clang-format) writes it.
check-format:
	git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror

# clang-tidy (the repository's .clang-tidy) over the sources of the libraries and the programs,
# on the dev build's compile commands; headers of ours are checked where they are included. Not
# part of `make test`: on two cores it takes some minutes.
LINT_FOLDERS := core cty datafolder station live log map maptool tools ui
# The Windows sides (core/os/windows/, *_windows.cpp, the WinHTTP download) are not in the Linux
# build's compile commands; they are checked by the cross-build's warnings.
lint: build
	git ls-files $(foreach f,$(LINT_FOLDERS),'$(f)/*.cpp') | grep -v -E '/windows/|_windows\.cpp$$|_winhttp\.cpp$$' \
	  | xargs -P2 -n4 clang-tidy -p build/dev --quiet \
	  --header-filter='^$(CURDIR)/($(subst $(eval) ,|,$(LINT_FOLDERS)))/'

test-dev:
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# bazvik-cli.exe and the unit tests cross-built with mingw-w64 and run by ctest under Wine, in a
# Wine prefix of the build's own (build/windows/wine-prefix); then bazvik-cli.exe against the Linux
# program, the settings and data folders and the zip (scripts/windows-checks). Waits for the
# prefix's wineserver to end, so that nothing is left running.
test-windows:
	cmake --preset windows
	cmake --build --preset windows
	ctest --preset windows
	./scripts/windows-checks
	WINEPREFIX=$(CURDIR)/build/windows/wine-prefix wineserver -w || true

# The Windows zip: build/windows/bazvik-VERSION-windows-x64.zip.
package-windows:
	cmake --preset windows
	cmake --build --preset windows --target bazvik-cli
	cd build/windows && cpack -G ZIP

# A few seconds of each libFuzzer target (clang), from its seed corpus and past findings.
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	ctest --preset fuzz

# Speed is measured on the optimised build.
bench:
	cmake --preset release
	cmake --build --preset release
	./build/release/bench/prefix_lookup_bench
	./build/release/bench/prefix_query_bench
	./build/release/bench/great_circle_bench
	./build/release/bench/call_resolver_bench
	./build/release/bench/batch_answer_bench
	./build/release/bench/live_bench
	./build/release/bench/log_bench
	./build/release/bench/spots_flood_bench

# The Debian package, from an optimised build of the programs alone: build/release/bazvik_*.deb.
# The prefix is the package's, /usr, so that the installed help folder the program knows of is
# where the package puts it.
package:
	cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF -DBAZVIK_BUILD_BENCHMARKS=OFF
	cmake --build --preset release
	cd build/release && cpack -G DEB

clean:
	rm -rf build
