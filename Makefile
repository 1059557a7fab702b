# Two commands for a fresh Debian machine: `make run` and `make test`.
# Both install missing Debian packages first (scripts/packages.txt).

JOBS ?= $(shell nproc)

.PHONY: run test bench validate soak deps build build-sanitize format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)

run: build
	bash scripts/run.sh build/default

test: build build-sanitize
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	bash scripts/bench.sh build/bench

# The core against closed-form physics: docs/validation.md and its plots.
validate: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target kornbel_validate
	bash scripts/validate.sh build/default

# The long soak: 100 000 frames of the window's schedule under ASan and UBSan.
soak: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS) --target kornbel_soak
	build/sanitize/tests/soak/kornbel_soak --frames 100000 --reset-every 3000

# Five minutes of scene fuzzing (clang, libFuzzer); refreshes tests/fuzz/corpus.
fuzz: deps
	bash scripts/fuzz.sh 300

format:
	clang-format -i core/*.h core/*.cpp viewer/*.h viewer/*.cpp tests/*.h tests/*.cpp bench/*.h bench/*.cpp validation/*.h validation/*.cpp

clean:
	rm -rf build
