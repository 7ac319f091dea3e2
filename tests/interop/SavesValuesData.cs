// The record of the save file as the .NET side declares it, for the save file check and the
// codec comparison alike: its class name and member names and types are those the file holds.
using System;
using System.Collections.Generic;

[Serializable]
public class SavesValuesData {
  public int lanindex;
  public int coins;
  public bool sound;
  public bool rate;
  public int[] progress_ended_levels;
  public int[] etap;
  public List<int>[] indexSolvedWords;
  public List<int>[] smallhint;
  public List<int>[] dopsmall;
  public List<int>[] bighint;
}
