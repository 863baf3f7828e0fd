#!/usr/bin/env python3
"""Writes every challenge mode's levels and routes (each mode's maker can also be run on its own)."""
import hardest
import hurry_up
import limit

if __name__ == "__main__":
    hurry_up.main()
    limit.main()
    hardest.main()
