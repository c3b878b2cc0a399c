"""Shared fixtures: a session on the build's sample data, closed after each test."""

from __future__ import annotations

from typing import Iterator

import pytest

import sheetport


@pytest.fixture
def tw() -> Iterator[sheetport.Session]:
    with sheetport.Session(lang="tw") as s:
        yield s


@pytest.fixture
def cn() -> Iterator[sheetport.Session]:
    with sheetport.Session(lang="cn") as s:
        yield s
