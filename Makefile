# Two commands for a fresh Debian machine: `make run` and `make test`. Every
# target first installs the Debian packages it needs and no others: the
# sections of scripts/packages.txt it names.

JOBS ?= $(shell nproc)
# Extra configure arguments; CI passes -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
CMAKE_ARGS ?=
DEPS := bash scripts/install-deps.sh
SOURCES = $(shell find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)

.PHONY: run test bench bench-build validate soak fuzz fuzz-snapshot build build-sanitize build-play format format-check clean

# The window alone: no tests are configured or built.
run:
	$(DEPS) build run
	cmake --preset app $(CMAKE_ARGS)
	cmake --build --preset app -j $(JOBS)
	bash scripts/run.sh build/default

build:
	$(DEPS) build run test
	cmake --preset default $(CMAKE_ARGS)
	cmake --build --preset default -j $(JOBS)

build-sanitize:
	$(DEPS) build run test
	cmake --preset sanitize $(CMAKE_ARGS)
	cmake --build --preset sanitize -j $(JOBS)

# The core and the play layer with no Qt on the include path.
build-play:
	$(DEPS) build test
	cmake --preset play $(CMAKE_ARGS)
	cmake --build --preset play -j $(JOBS)

test: build build-sanitize build-play
	ctest --preset play -j $(JOBS)
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench-build:
	$(DEPS) build bench
	cmake --preset bench $(CMAKE_ARGS)
	cmake --build --preset bench -j $(JOBS)

bench: bench-build
	$(DEPS) bench-report lammps
	bash scripts/bench.sh build/bench

# The core against closed-form physics: docs/validation.md and its plots.
validate:
	$(DEPS) build validate
	cmake --preset app $(CMAKE_ARGS)
	cmake --build --preset app -j $(JOBS) --target kornbel_validate
	bash scripts/validate.sh build/default

# The long soak: 100 000 frames of the window's schedule under ASan and UBSan,
# then 30 000 with blasts clicked over the pile.
soak:
	$(DEPS) build run test
	cmake --preset sanitize $(CMAKE_ARGS)
	cmake --build --preset sanitize -j $(JOBS) --target kornbel_soak
	build/sanitize/tests/soak/kornbel_soak --frames 100000 --reset-every 3000 --click-frames 30000

# Five minutes of scene fuzzing (clang, libFuzzer); refreshes tests/fuzz/corpus.
fuzz:
	$(DEPS) fuzz
	bash scripts/fuzz.sh 300

# Five minutes of fuzzing the snapshot reader; refreshes tests/fuzz/snapshot_corpus.
fuzz-snapshot:
	$(DEPS) fuzz
	bash scripts/fuzz_snapshot.sh 300

format:
	$(DEPS) format
	clang-format -i $(SOURCES)

# Fails on any source file that clang-format would change.
format-check:
	$(DEPS) format
	clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf build
