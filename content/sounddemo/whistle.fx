whistle
